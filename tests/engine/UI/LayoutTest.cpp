/*
 * Checks where the layout puts nodes on screen: canvas scaling, anchors, pivots, stretching,
 * reparenting and rows. The tests build rects in a UiScene and compare screen corners, sizes or
 * anchored positions with values worked out by hand. Screen y grows downwards, so anchor y 1 is
 * the bottom, and corners run from top left through top right to bottom right. Some checks follow
 * a ui.Step(); others read straight after a setter, which must then already show its effect.
 */
#include <nlohmann/json.hpp>

#include "UiTestScene.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/UI/HorizontalLayout.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

void ExpectVec(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

struct ScreenCase {
    int width, height;
    float scale;
    glm::vec2 canvasSize;  // in canvas units
};

class CanvasScaling : public ::testing::TestWithParam<ScreenCase> {};

// The scale is the smaller of width / 1080 and height / 1920, so the whole reference fits. On
// 1080x2400 that is 1, and the spare height makes the canvas taller. On 1536x2048 the height
// decides, 2048 / 1920, and the canvas keeps its width of 1080 although the screen has room for
// 1440.
TEST_P(CanvasScaling, FitsTheReferenceAndKeepsBottomAnchoredNodesAtTheBottom) {
    const ScreenCase c = GetParam();
    UiScene ui(c.width, c.height);
    auto* canvas = ui.canvas->GetComponent<Canvas>();
    EXPECT_FLOAT_EQ(canvas->Scale(), c.scale);
    ExpectVec(Layout::LocalRectOf(*ui.canvas).size, c.canvasSize);

    // A 200x100 tray docked at the bottom centre.
    Node* tray = ui.Rect("Tray", nullptr, {0, 0}, {200, 100});
    auto* rect = RectTransform::Of(*tray);
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Anchor and pivot are both bottom centre, so a zero offset rests the tray on the screen's
    // lower edge. On 540x960 it spans x 220 to 320 and y 910 to 960.
    rect->SetAnchoredPosition({0, 0});
    ui.Step();
    const auto corners = Layout::ScreenCorners(*tray);
    ExpectVec(corners[2], {c.width / 2.0f + 100 * c.scale, static_cast<float>(c.height)});
    ExpectVec(corners[0], {c.width / 2.0f - 100 * c.scale, c.height - 100 * c.scale});
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScreenCase{540, 960, 0.5f, {1080, 1920}},
                                           ScreenCase{1080, 2400, 1.0f, {1080, 2400}},
                                           ScreenCase{1536, 2048, 2048 / 1920.0f, {1080, 1920}},
                                           ScreenCase{1000, 600, 600 / 1920.0f, {1080, 1920}}));

TEST(Layout, AWideScreenKeepsThePortraitLayoutCentredWithBars) {
    UiScene ui(1000, 600);
    const float scale = 600 / 1920.0f;
    Node* left = ui.Rect("Left", nullptr, {0, 0}, {100, 100});
    auto* rect = RectTransform::Of(*left);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    Node* right = ui.Rect("Right", nullptr, {0, 0}, {100, 100});
    RectTransform::Of(*right)->SetAnchors({1, 0}, {1, 0});
    RectTransform::Of(*right)->SetPivot({1, 0});
    ui.Step();
    // The canvas is 1080 * 0.3125 = 337.5 pixels wide, which leaves 331.25 on either side. Nodes
    // anchored to the canvas edges must stop at these bars, not at the edges of the screen.
    const float bar = (1000 - 1080 * scale) / 2;
    ExpectVec(Layout::ScreenCorners(*left)[0], {bar, 0});
    ExpectVec(Layout::ScreenCorners(*right)[1], {1000 - bar, 0});
}

TEST(Layout, ScreenChangeMovesAnchoredNodesAtTheNextFrame) {
    UiScene ui(540, 960);
    Node* corner = ui.Rect("Corner", nullptr, {0, 0}, {100, 100});
    auto* rect = RectTransform::Of(*corner);
    rect->SetAnchors({1, 1}, {1, 1});
    rect->SetPivot({1, 1});
    ExpectVec(Layout::ScreenCorners(*corner)[2], {540, 960});
    // This screen gives scale 1 and a canvas of 1080x2400, so the corner must follow both the new
    // scale and the new height.
    ui.SetScreen(1080, 2400);
    ui.Step();
    ExpectVec(Layout::ScreenCorners(*corner)[2], {1080, 2400});
}

TEST(Layout, StretchedChildFollowsItsParentsSize) {
    UiScene ui;
    Node* panel = ui.Rect("Panel", nullptr, {0, 0}, {400, 200});
    Node* fill = ui.Rect("Fill", panel, {0, 0}, {-20, -20});  // 10 in from every side
    RectTransform::Of(*fill)->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is the parent's plus the delta: 400 - 20 and 200 - 20.
    ExpectVec(RectTransform::Of(*fill)->Size(), {380, 180});
    // No frame is stepped after this: the child's size and corners must follow at once. It stays
    // centred, so its top left is half of 580x280 away from (540, 960).
    RectTransform::Of(*panel)->SetSize({600, 300});
    ExpectVec(RectTransform::Of(*fill)->Size(), {580, 280});
    ExpectVec(Layout::ScreenCorners(*fill)[0], {540 - 290, 960 - 140});
}

TEST(Layout, MovesThroughTheNodeBecomeTheAnchoredPosition) {
    UiScene ui;
    Node* icon = ui.Rect("Icon", nullptr, {0, 0}, {50, 50});
    icon->SetPosition({100, 200, 0});
    // The anchor is the canvas centre, so the offset becomes (-440, -760). Had the move not been
    // stored there, the next layout would put the icon back at the centre.
    ExpectVec(RectTransform::Of(*icon)->AnchoredPosition(), {100 - 540, 200 - 960});
    ui.Step();  // the layout pass keeps the node where it was put
    ExpectVec(glm::vec2(icon->Position()), {100, 200});
}

TEST(Layout, ReparentingKeepsTheWorldPlace) {
    UiScene ui;
    Node* a = ui.Rect("A", nullptr, {-300, 0}, {200, 200});
    Node* b = ui.Rect("B", nullptr, {300, 400}, {200, 200});
    Node* icon = ui.Rect("Icon", a, {10, 20}, {50, 50});
    const glm::vec3 before = icon->Position();
    icon->SetParent(b);
    ui.Step();
    ExpectVec(glm::vec2(icon->Position()), glm::vec2(before));
    // The icon stands at (250, 980) and B at (840, 1360), so its offset from its new parent
    // becomes (-590, -380).
    ExpectVec(RectTransform::Of(*icon)->AnchoredPosition(), {10 - 600, 20 - 400});
}

TEST(Layout, InFilesTheAnchorsPlaceTheNodeInCodeItsPositionIsKept) {
    UiScene ui;
    // Builds a node from JSON the way a file would, with a position of (5, 5) that the
    // RectTransform's anchors must override.
    auto build = [&](Json rect) {
        rect["type"] = "RectTransform";
        Json node = {{"name", "N"}, {"position", {5, 5, 0}}, {"components", Json::array({rect})}};
        return ui.runtime->Instantiate(NodeTemplate(node), ui.canvas);
    };
    Node* anchored = build({{"anchoredPosition", {10, 20}}});
    // Local positions count from the canvas's top left corner, so the default centre anchor gives
    // 540 + 10 and 960 + 20.
    ExpectVec(glm::vec2(anchored->LocalPosition()), {550, 980});
    Node* stretched = build({{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    ExpectVec(glm::vec2(stretched->LocalPosition()), {540, 960});
    ExpectVec(Layout::ScreenCorners(*stretched)[0], {0, 0});
    // Set up in code: the node's position is kept.
    Node* n = ui.runtime->CreateNode("Plain", ui.canvas);
    // Set before the RectTransform is added, which must take its offset from this place instead of
    // moving the node to its anchor.
    n->SetLocalPosition({30, 40, 0});
    n->AddComponent<RectTransform>();
    ExpectVec(glm::vec2(n->LocalPosition()), {30, 40});
}

TEST(Layout, PivotChangeKeepsTheAnchoredPointAndMovesTheRect) {
    UiScene ui;
    Node* n = ui.Rect("N", nullptr, {0, 0}, {100, 100});
    RectTransform::Of(*n)->SetPivot({0.5f, 0.25f});
    // The anchored point now lies a quarter of the way down the rect, so the top is 25 above 960
    // while the left edge stays at 490.
    ExpectVec(Layout::ScreenCorners(*n)[0], {490, 960 - 25});
}

TEST(Layout, HorizontalLayoutPlacesChildrenLeftToRight) {
    UiScene ui;
    Node* content = ui.Rect("Content", nullptr, {0, 0}, {600, 100});
    auto* row = content->AddComponent<HorizontalLayout>();
    // In the order left, right, top, bottom: 10 and 0 across, 5 and 5 down.
    row->SetPadding({10, 0, 5, 5});
    row->SetSpacing(20);
    const float widths[] = {100, 50, 80};
    Node* items[3];
    for (int i = 0; i < 3; ++i)
        items[i] = ui.Rect("Item" + std::to_string(i), content, {0, 0}, {widths[i], 40});
    // Inactive children take neither width nor spacing. Counted, this one would raise the
    // preferred width from 280 to 800.
    Node* hidden = ui.Rect("Hidden", content, {0, 0}, {500, 40});
    hidden->SetActive(false);
    ui.Step();
    const float left = 540 - 300, top = 960 - 50;
    // Each left edge is the one before plus that item's width and the spacing: 10, 10 + 100 + 20 =
    // 130, 130 + 50 + 20 = 200. Vertically, the padding leaves 90 and the 40 high items are
    // centred in it, so they start at 5 + 25 = 30.
    const float expectedLefts[] = {10, 130, 200};
    for (int i = 0; i < 3; ++i)
        ExpectVec(Layout::ScreenCorners(*items[i])[0],
                  {left + expectedLefts[i], top + 30});  // middle of 90
    EXPECT_FLOAT_EQ(row->PreferredWidth(), 10 + 230 + 40);
    // The content is centred, so at 280 wide it starts at 540 - 140, and the row must move along
    // without a frame.
    RectTransform::Of(*content)->SetSize({row->PreferredWidth(), 100});
    ExpectVec(Layout::ScreenCorners(*items[0])[0], {540 - 140 + 10, top + 30});
}

TEST(Layout, NativeSizeComesFromTheSprite) {
    UiScene ui;
    // Four bytes per pixel; only the 64x32 size matters to this test.
    auto* sprite = dynamic_cast<Assets::Sprite*>(ui.runtime->Assets().Add(
        "Sprites/Test",
        Assets::Sprite::FromPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255))));
    Node* n = ui.Box("Icon", nullptr, {0, 0}, {10, 10});
    auto* rect = RectTransform::Of(*n);
    // Stretched on purpose: with these anchors a delta of 64x32 would be added to the canvas size.
    // The native size must therefore also bring the anchors together, which leaves AnchorMax at
    // (0, 0).
    rect->SetAnchors({0, 0}, {1, 1});
    auto* image = n->GetComponent<Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    ExpectVec(rect->Size(), {64, 32});
    ExpectVec(rect->AnchorMax(), {0, 0});
}

}  // namespace
