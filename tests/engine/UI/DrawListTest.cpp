/*
 * Builds small scenes and checks the quads that the canvas turns them into: order, corners,
 * texture coordinates and colours. Images, sliders and labels are changed through their setters
 * and the list is then built again, since a list already taken shows the earlier state. Boxes sit
 * at the canvas centre, (540, 960), with y growing downwards, and the expected corners are worked
 * out from there.
 */
#include <cmath>

#include "UiTestScene.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// The shoelace formula: the cross products of neighbouring corners add up to twice the area. A 2
// by 1 rectangle from the origin gives 0 + 2 + 2 + 0 = 4, so 2. The absolute value makes the
// winding irrelevant, and a quad with two equal corners counts as the triangle it is.
float Area(const Render::UiQuad& q) {
    float twice = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 a = q.corners[i], b = q.corners[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) * 0.5f;
}

TEST(DrawList, QuadsComeInDrawingOrderWithColourAndCorners) {
    UiScene ui;
    Node* back = ui.Box("Back", nullptr, {0, 0}, {200, 100});
    back->GetComponent<Image>()->SetColor({1, 0, 0, 1});
    // A child of Back, so it is drawn after its parent and lands on top.
    Node* front = ui.Box("Front", back, {0, 0}, {50, 50});
    front->GetComponent<Image>()->SetColor({0, 1, 0, 1});
    Node* hidden = ui.Box("Hidden", nullptr, {0, 0}, {50, 50});
    hidden->GetComponent<Image>()->SetEnabled(false);
    const auto list = ui.DrawList();
    // Two and not three: a disabled image adds no quad. The size is fatal, as both entries are
    // read next.
    ASSERT_EQ(list.quads.size(), 2u);
    EXPECT_EQ(list.quads[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(list.quads[1].color, glm::vec4(0, 1, 0, 1));
    // Half of 200 by 100 around the centre: 540 - 100 = 440 and 960 - 50 = 910. Corner 2 is the
    // opposite one, at (640, 1010).
    EXPECT_EQ(list.quads[0].corners[0], glm::vec2(440, 910));
    EXPECT_EQ(list.quads[0].corners[2], glm::vec2(640, 1010));
    EXPECT_EQ(list.quads[0].uv[2], glm::vec2(1, 1));
    ui.canvas->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(ui.DrawList().quads.empty());
}

TEST(DrawList, HorizontalFillCutsTheQuadAndItsTexture) {
    UiScene ui;
    auto* image = ui.Box("Bar", nullptr, {0, 0}, {200, 100})->GetComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.25f);
    auto quads = ui.DrawList().quads;
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], glm::vec2(440, 910));
    // A quarter of 200 is 50, so the right edge moves to 440 + 50 = 490. The texture is cut at
    // 0.25 too; otherwise the whole picture would be squeezed into the bar.
    EXPECT_EQ(quads[0].corners[2], glm::vec2(490, 1010));
    EXPECT_EQ(quads[0].uv[2], glm::vec2(0.25f, 1));
    image->SetFillOrigin(1);
    quads = ui.DrawList().quads;
    // Origin 1 fills from the right: the left edge is 640 - 50 = 590.
    EXPECT_EQ(quads[0].corners[0], glm::vec2(590, 910));
    image->SetFillAmount(0.0f);
    // An amount of zero gives no quad at all, not one without width.
    EXPECT_TRUE(ui.DrawList().quads.empty());
}

TEST(DrawList, RadialFillCoversItsShareOnItsSide) {
    UiScene ui;
    auto* image = ui.Box("Meter", nullptr, {0, 0}, {200, 200})->GetComponent<Image>();
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    struct Case {
        int origin;
        float amount;
        // Only the sign counts, relative to the centre. Negative y is the upper half, so {1, -1}
        // is the upper right quarter.
        glm::vec2 inside;  // the side every corner must lie on (0: either)
    };
    // Origin 2 is the top and 0 the bottom; clockwise on screen. The fill goes by angle, so
    // amounts that end on a side or a corner also fill that share of the area.
    for (const Case& c :
         {Case{2, 0.25f, {1, -1}}, Case{0, 0.5f, {-1, 0}}, Case{2, 0.625f, {0, 0}}}) {
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        // A radial fill may take several quads, so their areas are added up before the comparison.
        float area = 0.0f;
        for (auto& q : ui.DrawList().quads) {
            area += Area(q);
            for (auto& p : q.corners) {
                const glm::vec2 d = p - glm::vec2(540, 960);
                if (c.inside.x > 0) {
                    // The small tolerance allows for rounding in corners that lie on the centre
                    // line.
                    EXPECT_GE(d.x, -1e-3f);
                }
                if (c.inside.x < 0) {
                    EXPECT_LE(d.x, 1e-3f);
                }
                if (c.inside.y < 0) {
                    EXPECT_LE(d.y, 1e-3f);
                }
            }
        }
        // The full box is 40000, so the cases expect 10000, 20000 and 25000. The last one turns
        // 225 degrees from the top and ends at the lower left corner, five of the eight equal
        // triangles.
        EXPECT_NEAR(area, 200 * 200 * c.amount, 1.0f) << "origin " << c.origin;
    }
}

TEST(DrawList, FillAmountIsClamped) {
    Image image;
    // NaN compares false with everything, so a plain clamp can let it through; here it must become
    // 0.
    for (auto [given, kept] : {std::pair{-1.0f, 0.0f}, {2.0f, 1.0f}, {0.3f, 0.3f}, {NAN, 0.0f}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.FillAmount(), kept);
    }
}

TEST(DrawList, SliderClampsItsValueAndSpansTheFill) {
    UiScene ui;
    Node* bar = ui.Rect("Bar", nullptr, {0, 0}, {400, 40});
    Node* fill = ui.Box("Fill", bar, {0, 0}, {0, 0});
    auto* slider = bar->AddComponent<Slider>();
    slider->SetFillRect(RectTransform::Of(*fill));
    std::vector<float> heard;
    auto hearing = slider->OnValueChanged().Subscribe([&](const float& v) { heard.push_back(v); });
    for (auto [given, kept] :
         {std::pair{-0.5f, 0.0f}, {1.5f, 1.0f}, {0.25f, 0.25f}, {0.25f, 0.25f}}) {
        slider->SetValue(given);
        EXPECT_FLOAT_EQ(slider->Value(), kept);
    }
    // The second 0.25 is not heard either: the event follows a change of the clamped value, not
    // each call.
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.25f}));  // -0.5 stays at 0, the start value
    // A quarter of the bar's 400.
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill)->Size().x, 100);
    slider->SetRange(0, 0.2f);
    // The new range pulls 0.25 down to its upper end, 0.2, which is a full bar of 400.
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
    EXPECT_FLOAT_EQ(RectTransform::Of(*fill)->Size().x, 400);
    slider->SetRange(5, 5);
    EXPECT_FLOAT_EQ(slider->Value(), 5);
    // With both ends equal the share would be 0 divided by 0, so it is defined as 0.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0);
}

TEST(DrawList, LabelsDrawTheirShadowThenOutlineAndTextInOne) {
    UiScene ui;
    Node* n = ui.Rect("Label", nullptr, {0, 0}, {600, 200});
    auto* label = n->AddComponent<TextLabel>();
    label->SetText("Level 3");
    label->SetColor({1, 1, 0, 1});
    auto quads = ui.DrawList().quads;
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].sprite, label->TextSprite());
    EXPECT_EQ(quads[0].color, glm::vec4(1, 1, 0, 1));
    // Centred in its rect.
    const glm::vec2 centre = (quads[0].corners[0] + quads[0].corners[2]) * 0.5f;
    // The tolerance leaves room for half a pixel, as a text picture of odd size cannot be centred
    // on whole pixels.
    EXPECT_NEAR(centre.x, 540, 0.51f);
    EXPECT_NEAR(centre.y, 960, 0.51f);
    label->SetOutline(3, {0, 0, 0, 1});
    label->SetShadow(true, {0, 0, 0, 0.5f}, {4, 4});
    quads = ui.DrawList().quads;
    // Outline and letters share one quad, so a shadow adds just one more, drawn first so that it
    // lies behind.
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, glm::vec4(0, 0, 0, 0.5f));
    EXPECT_EQ(quads[0].kind, Render::UiQuadKind::Silhouette);
    EXPECT_EQ(quads[1].kind, Render::UiQuadKind::Outlined);
    EXPECT_EQ(quads[1].color, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(quads[1].outlineColor, glm::vec4(0, 0, 0, 1));
    // The shadow is the outlined quad moved by the shadow's offset, so it follows the outline's
    // size too.
    EXPECT_EQ(quads[1].corners[0] + glm::vec2(4, 4), quads[0].corners[0]);
    // One picture, the outline's size: the letters' coverage in red, the outline's in alpha,
    // the letters 3 pixels in from the outline's edge.
    Assets::Sprite* both = quads[1].sprite;
    Assets::Sprite* fill = label->TextSprite();
    ASSERT_NE(both, fill);
    // The outline adds 3 pixels on both sides, 6 in all.
    EXPECT_EQ(both->Width(), fill->Width() + 6);
    const auto& a = both->Pixels();
    const auto& f = fill->Pixels();
    int letters = 0, outlineOnly = 0;
    for (int y = 0; y < fill->Height(); ++y)
        for (int x = 0; x < fill->Width(); ++x) {
            // Byte index of the matching pixel in the larger picture, with four bytes to a pixel:
            // the letters' (0, 0) is at column 3, row 3.
            const size_t in = (static_cast<size_t>(y + 3) * both->Width() + x + 3) * 4;
            // Red of the combined picture against alpha of the plain text, where its coverage is
            // kept.
            EXPECT_EQ(a[in], f[(static_cast<size_t>(y) * fill->Width() + x) * 4 + 3]);
            letters += a[in] == 255;
            outlineOnly += a[in] == 0 && a[in + 3] == 255;
        }
    // Guards the loop above, which two blank pictures would also pass.
    EXPECT_GT(letters, 0);
    EXPECT_GT(outlineOnly, 0);
}

}  // namespace
