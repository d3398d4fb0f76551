/*
 * Checks the picture a text label makes of its text: its pixels, when it is made again, and how it
 * wraps. The fixture gives each test a fresh scene, and labels are created on its canvas with a
 * chosen width.
 */
#include "UiTestScene.h"
#include "engine/UI/TextLabel.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

int OpaquePixels(Assets::Sprite& sprite) {
    int count = 0;
    const auto& px = sprite.Pixels();
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 visits alpha
    // alone.
    for (size_t i = 3; i < px.size(); i += 4) count += px[i] > 128 ? 1 : 0;
    return count;
}

class TextLabelTest : public ::testing::Test {
protected:
    TextLabel* MakeLabel(const std::string& text, float width = 800) {
        Node* n = ui.Rect("Label", nullptr, {0, 0}, {width, 300});
        auto* label = n->AddComponent<TextLabel>();
        label->SetText(text);
        return label;
    }
    UiScene ui;
};

TEST_F(TextLabelTest, RendersWhiteTextWithCoverageInAlpha) {
    TextLabel* label = MakeLabel("FPS: 60");
    Assets::Sprite* sprite = label->TextSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->Width(), 100);
    EXPECT_GE(sprite->Height(), label->FontSize());
    ASSERT_EQ(sprite->Pixels().size(), static_cast<size_t>(sprite->Width() * sprite->Height() * 4));
    EXPECT_GT(OpaquePixels(*sprite), 200);
    const auto& px = sprite->Pixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        // Pixels with zero alpha are skipped, since their colour never shows.
        if (px[i + 3] > 0) {
            ASSERT_EQ(px[i], 255) << "text is rendered white and tinted when drawn";
        }
    }
}

TEST_F(TextLabelTest, RendersAgainOnlyWhenTextOrSizeChange) {
    TextLabel* label = MakeLabel("10/15");
    Assets::Sprite* sprite = label->TextSprite();
    // The sprite object is reused, so its address says nothing about a redraw; the version does.
    const uint32_t version = sprite->Version();
    label->SetColor({1, 0, 0, 1});
    label->SetAlignment(TextAnchor::UpperCenter);  // same column: same picture
    label->SetText("10/15");
    EXPECT_EQ(label->TextSprite()->Version(), version);
    const float width = label->TextSize().x;
    label->SetText("11/15");
    EXPECT_EQ(label->TextSprite(), sprite);  // same sprite, new pixels
    EXPECT_GT(sprite->Version(), version);
    label->SetFontSize(label->FontSize() * 2);
    // The width was measured for "10/15" and the text is now "11/15", so the limit is 1.5 rather
    // than the full doubling.
    EXPECT_GT(label->TextSize().x, width * 1.5f);
    label->SetText("");
    EXPECT_EQ(label->TextSprite(), nullptr);
}

TEST_F(TextLabelTest, LongTextWrapsAtTheRectWidth) {
    TextLabel* label = MakeLabel("PICK UP THE PART AND INSTALL IT TO DESTROY THE OBSTACLE", 500);
    const glm::vec2 size = label->TextSize();
    EXPECT_LE(size.x, 500);
    // Two lines would need more than 1.25 font sizes each to pass, so this asks in practice for
    // three or more.
    EXPECT_GT(size.y, 2.5f * label->FontSize());
}

}  // namespace
