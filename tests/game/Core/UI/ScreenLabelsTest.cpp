#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/Node.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/Text/Language.h"
#include "engine/UI/Layout.h"
#include "engine/UI/TextLabel.h"
#include "support/LevelRig.h"

// Every label of the level's screens inside its box, on one line, at the phone shapes and in
// landscape, in every language, with the longest texts the game puts in them.
namespace {

struct Shape {
    int width, height;
};

// The longest text each changing label shows: a number as it is, else a key of the string
// table with its arguments.
struct Longest {
    std::string path, text, key;
    Engine::Text::TextArgs args;
};
const std::vector<Longest> kLongest = {
    {"Canvas/Main/Info/Level", "", "main.level", {{"n", "31"}}},
    {"Canvas/Main/Info/Coins/Value", "99999", "", {}},
    {"Canvas/Main/SoundToggle/Label", "", "sound.off", {}},
    {"Canvas/Main/MusicToggle/Label", "", "music.off", {}},
    {"Canvas/Main/SkinChoice/Label", "", "main.skin", {{"n", "5"}, {"count", "5"}}},
    {"Canvas/Pause/SoundToggle/Label", "", "sound.off", {}},
    {"Canvas/Pause/MusicToggle/Label", "", "music.off", {}},
    {"Canvas/Progress/Level/Value", "31", "", {}},
    {"Canvas/Progress/Coins/Value", "99999", "", {}},
    {"Canvas/Win/Coins/Value", "99999", "", {}},
    {"Canvas/Win/SkinPopup/Panel/Title", "", "win.skinUnlocked", {}},
    {"Canvas/Win/SkinPopup/Panel/Percent", "", "win.nextCar", {}},
    {"Canvas/Win/ScorePopup/Panel/Rows/RowTemplate/Count", "", "win.count", {{"n", "12"}}},
    {"Canvas/Finale/Panel/Levels", "", "finale.levels", {{"n", "30"}}},
    {"Canvas/Finale/Panel/Coins/Value", "99999", "", {}},
    {"Canvas/Finale/Panel/Skins/Value", "", "finale.skinCount", {{"n", "5"}, {"count", "5"}}},
    {"Canvas/Finale/Panel/Time/Value", "123:59:59", "", {}},
};

const char* const kLanguages[] = {"en", "de", "es", "fr", "ru"};

void ForEachNode(Engine::Node& node, const std::function<void(Engine::Node&)>& visit) {
    visit(node);
    for (auto& child : node.Children()) ForEachNode(*child, visit);
}

// The letters inside the label's box, and the box on screen.
void ExpectInside(Engine::Node& n, Engine::UI::TextLabel& label, int width, int height,
                  const std::string& what, bool onScreen = true) {
    const Engine::UI::UiRect box = Engine::UI::Layout::LocalRectOf(n);
    const Engine::UI::UiRect drawn = label.DrawnRect();
    EXPECT_GE(drawn.min.x, box.min.x - 0.5f) << what;
    EXPECT_GE(drawn.min.y, box.min.y - 0.5f) << what;
    EXPECT_LE(drawn.Max().x, box.Max().x + 0.5f) << what;
    EXPECT_LE(drawn.Max().y, box.Max().y + 0.5f) << what;
    if (!onScreen) return;
    const glm::vec2 corners[2] = {Engine::UI::Layout::ScreenCorners(n)[0],
                                  Engine::UI::Layout::ScreenCorners(n)[2]};
    EXPECT_GE(corners[0].x, -0.5f) << what;
    EXPECT_GE(corners[0].y, -0.5f) << what;
    EXPECT_LE(corners[1].x, static_cast<float>(width) + 0.5f) << what;
    EXPECT_LE(corners[1].y, static_cast<float>(height) + 0.5f) << what;
}

class ScreenLabelsTest : public ::testing::TestWithParam<std::tuple<Shape, const char*>> {};

// The level at the window's shape, in the language chosen as the settings popup does: the
// saved key, followed within a frame.
void LayOut(TestSupport::LevelRig& level, const Shape& shape, const std::string& language) {
    auto& screen = level.runtime->GetScreen();
    screen.width = shape.width;
    screen.height = shape.height;
    level.runtime->Settings().SetString("Language", language);
    level.Frames(1);
}

TEST_P(ScreenLabelsTest, EveryLabelFitsItsBoxOnOneLine) {
    TestSupport::LevelRig level;
    const auto& [shape, languageCode] = GetParam();
    const std::string language = languageCode;  // a lambda below names it
    LayOut(level, shape, language);
    const auto& screen = level.runtime->GetScreen();
    ASSERT_EQ(Engine::Text::Language::Of(*level.runtime)->Code(), language);
    Engine::Node* canvas = level.runtime->Scenes().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    // Every screen and popup laid out at once.
    ForEachNode(*canvas, [](Engine::Node& n) { n.SetActive(true); });
    for (const auto& longest : kLongest) {
        Engine::Node* n = level.runtime->Scenes().Find(longest.path);
        ASSERT_NE(n, nullptr) << longest.path;
        auto* label = n->GetComponent<Engine::UI::TextLabel>();
        if (longest.key.empty())
            label->SetText(longest.text);
        else
            label->SetKey(longest.key, longest.args);
    }
    level.Frames(1);
    int checked = 0;
    ForEachNode(*canvas, [&](Engine::Node& n) {
        auto* label = n.GetComponent<Engine::UI::TextLabel>();
        if (!label || label->Text().empty()) return;
        ++checked;
        const std::string what =
            n.Name() + " \"" + label->Text() + "\" (" + n.Parent()->Name() + ", " + language + ")";
        // Every text the player reads comes from the table.
        if (label->Text().find_first_not_of("0123456789:/<>") != std::string::npos) {
            EXPECT_FALSE(label->Key().empty()) << what;
        }
        EXPECT_FALSE(label->Wraps()) << what;
        // One line: a wrapped one is at least two lines high.
        EXPECT_LT(label->TextSize().y, 1.7f * static_cast<float>(label->FontSize())) << what;
        ExpectInside(n, *label, screen.width, screen.height, what);
    });
    EXPECT_GT(checked, 40);
    EXPECT_EQ(level.runtime->GetLog().Count("no such text"), 0);
}

// The construction canvas and the first level's hints (which may wrap), each hint in turn:
// the letters inside their boxes (the canvas itself follows the window as it is drawn).
TEST_P(ScreenLabelsTest, TheBuildingCanvasAndEveryHintStayInTheirBoxes) {
    TestSupport::LevelRig level;
    const auto& [shape, languageCode] = GetParam();
    const std::string language = languageCode;  // a lambda below names it
    LayOut(level, shape, language);
    const auto& screen = level.runtime->GetScreen();
    Engine::Node* hint = level.runtime->Scenes().Find("Tutorial/Hint");
    ASSERT_NE(hint, nullptr);
    int checked = 0;
    for (const char* key : {"tutor.start", "tutor.build", "tutor.drive", "tutor.pickup"}) {
        hint->GetComponent<Engine::UI::TextLabel>()->SetKey(key);
        for (const char* root : {"Player/Canvas", "Tutorial"})
            ForEachNode(*level.runtime->Scenes().Find(root),
                        [](Engine::Node& n) { n.SetActive(true); });
        level.Frames(1);
        for (const char* root : {"Player/Canvas", "Tutorial"})
            ForEachNode(*level.runtime->Scenes().Find(root), [&](Engine::Node& n) {
                auto* label = n.GetComponent<Engine::UI::TextLabel>();
                if (!label || label->Text().empty()) return;
                ++checked;
                ExpectInside(n, *label, screen.width, screen.height,
                             n.Name() + " \"" + label->Text() + "\" (" + language + ")", false);
            });
    }
    EXPECT_GT(checked, 12);
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, ScreenLabelsTest,
                         ::testing::Combine(::testing::Values(Shape{360, 640}, Shape{390, 844},
                                                              Shape{540, 960}, Shape{844, 390}),
                                            ::testing::ValuesIn(kLanguages)),
                         [](const auto& info) {
                             const Shape shape = std::get<0>(info.param);
                             return std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height) + "_" + std::get<1>(info.param);
                         });

}  // namespace
