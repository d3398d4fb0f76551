#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"
#include "engine/UI/TextLabel.h"
#include "support/LevelRig.h"

// Every label of the level's screens inside its box, on one line, at the phone shapes and in
// landscape, with the longest texts the game puts in them.
namespace {

struct Shape {
    int width, height;
};

// The longest text each changing label shows.
const std::vector<std::pair<std::string, std::string>> kLongest = {
    {"Canvas/Main/Info/Level", "LEVEL 31"},
    {"Canvas/Main/Info/Coins/Value", "99999"},
    {"Canvas/Main/SoundToggle/Label", "SOUND OFF"},
    {"Canvas/Main/MusicToggle/Label", "MUSIC OFF"},
    {"Canvas/Main/SkinChoice/Label", "SKIN 5 OF 5"},
    {"Canvas/Pause/SoundToggle/Label", "SOUND OFF"},
    {"Canvas/Pause/MusicToggle/Label", "MUSIC OFF"},
    {"Canvas/Progress/Level/Value", "31"},
    {"Canvas/Progress/Coins/Value", "99999"},
    {"Canvas/Win/Coins/Value", "99999"},
    {"Canvas/Win/SkinPopup/Panel/Title", "SKIN UNLOCKED!"},
    {"Canvas/Win/SkinPopup/Panel/Percent", "YOUR NEXT CAR"},
    {"Canvas/Win/ScorePopup/Panel/Rows/RowTemplate/Count", "X12"},
    {"Canvas/Finale/Panel/Coins/Value", "99999"},
    {"Canvas/Finale/Panel/Skins/Value", "5 OF 5"},
    {"Canvas/Finale/Panel/Time/Value", "123:59:59"},
};

void ForEachNode(Engine::Node& node, const std::function<void(Engine::Node&)>& visit) {
    visit(node);
    for (auto& child : node.Children()) ForEachNode(*child, visit);
}

class ScreenLabelsTest : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenLabelsTest, EveryLabelFitsItsBoxOnOneLine) {
    TestSupport::LevelRig level;
    auto& screen = level.runtime->GetScreen();
    screen.width = GetParam().width;
    screen.height = GetParam().height;
    Engine::Node* canvas = level.runtime->Scenes().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Every screen and popup laid out at once.
    ForEachNode(*canvas, [](Engine::Node& n) { n.SetActive(true); });
    for (const auto& [path, text] : kLongest) {
        Engine::Node* n = level.runtime->Scenes().Find(path);
        ASSERT_NE(n, nullptr) << path;
        n->GetComponent<Engine::UI::TextLabel>()->SetText(text);
    }
    level.Frames(1);
    int checked = 0;
    ForEachNode(*canvas, [&](Engine::Node& n) {
        auto* label = n.GetComponent<Engine::UI::TextLabel>();
        if (!label || label->Text().empty()) return;
        ++checked;
        const std::string what =
            n.Name() + " \"" + label->Text() + "\" (" + n.Parent()->Name() + ")";
        EXPECT_FALSE(label->Wraps()) << what;
        // One line: a wrapped one is at least two lines high.
        EXPECT_LT(label->TextSize().y, 1.7f * static_cast<float>(label->FontSize())) << what;
        const Engine::UI::UiRect box = Engine::UI::Layout::LocalRectOf(n);
        const Engine::UI::UiRect drawn = label->DrawnRect();
        EXPECT_GE(drawn.min.x, box.min.x - 0.5f) << what;
        EXPECT_GE(drawn.min.y, box.min.y - 0.5f) << what;
        EXPECT_LE(drawn.Max().x, box.Max().x + 0.5f) << what;
        EXPECT_LE(drawn.Max().y, box.Max().y + 0.5f) << what;
        // And on screen.
        const glm::vec2 corners[2] = {Engine::UI::Layout::ScreenCorners(n)[0],
                                      Engine::UI::Layout::ScreenCorners(n)[2]};
        EXPECT_GE(corners[0].x, -0.5f) << what;
        EXPECT_GE(corners[0].y, -0.5f) << what;
        EXPECT_LE(corners[1].x, static_cast<float>(screen.width) + 0.5f) << what;
        EXPECT_LE(corners[1].y, static_cast<float>(screen.height) + 0.5f) << what;
    });
    EXPECT_GT(checked, 40);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLabelsTest,
                         ::testing::Values(Shape{360, 640}, Shape{390, 844}, Shape{540, 960},
                                           Shape{844, 390}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
