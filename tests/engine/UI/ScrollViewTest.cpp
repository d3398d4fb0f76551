/*
 * Checks how a scroll view moves its content under drags, direct positioning and resizing. A
 * fixture struct builds a masked strip with a content rect, runs a frame so the layout is settled,
 * and then feeds pointer events through the runtime one frame at a time. Results are read as the
 * content's anchored position, which runs from 0 at the start down to minus the content size
 * beyond the viewport. For 1200 wide content in the 600 wide strip that is 0 to -600.
 */
#include "UiTestScene.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/Mask.h"
#include "engine/UI/ScrollView.h"

using namespace Engine;
using namespace Engine::UI;
using UiTests::UiScene;

namespace {

// A drag handler of its own, as the tray's part icons have.
class HeldIcon : public Component, public DragHandler {
public:
    // Shows that the drag really reached this handler; without it, a strip that stayed still could
    // also mean the press hit nothing.
    int drags = 0;
    void OnDrag(const PointerEvent&) override { ++drags; }
};

// A 600x150 masked strip in the middle of the 1080x1920 screen, [240, 840) x [885, 1035),
// scrolling a content rect whose top left starts at the strip's top left.
struct Strip {
    UiScene ui;
    Node* strip = nullptr;
    RectTransform* content = nullptr;
    ScrollView* scroll = nullptr;

    explicit Strip(glm::vec2 contentSize, bool horizontal = true, bool vertical = false) {
        strip = ui.Box("Strip", nullptr, {0, 0}, {600, 150});
        strip->AddComponent<Mask>();
        Node* c = ui.Rect("Content", strip, {0, 0}, contentSize);
        content = c->GetComponent<RectTransform>();
        // The scene helper centres new rects. With anchors and pivot moved to the top left, the
        // anchored position is simply the scroll offset, and {0, 0} is the unscrolled state.
        content->SetAnchors({0, 0}, {0, 0});
        content->SetPivot({0, 0});
        content->SetAnchoredPosition({0, 0});
        scroll = strip->AddComponent<ScrollView>();
        scroll->SetHorizontal(horizontal);
        scroll->SetVertical(vertical);
        scroll->SetContent(content);
        // One frame runs before a test touches the strip, so input and scrolling start from a laid
        // out scene.
        ui.Step();
    }

    // Press, two moves, release, a frame each.
    void Drag(glm::vec2 from, glm::vec2 by) {
        // Each event gets its own frame, so the drag arrives in two halves. The content must end
        // up moved by the whole distance, not just by the last half.
        ui.Pointer().QueuePress(from);
        ui.Step();
        ui.Pointer().QueueMove(from + by * 0.5f);
        ui.Step();
        ui.Pointer().QueueMove(from + by);
        ui.Step();
        ui.Pointer().QueueRelease(from + by);
        ui.Step();
    }
    void Resize(glm::vec2 size) {
        // The frame after the size change gives the scroll view its chance to pull the content
        // back into range before a test reads it.
        content->SetSize(size);
        ui.Step();
    }
    glm::vec2 At() const { return content->AnchoredPosition(); }
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-2f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2f) << what;
}

struct DragCase {
    const char* what;
    glm::vec2 contentSize;
    bool horizontal, vertical;
    glm::vec2 startAt;  // normalized, before the drag
    glm::vec2 drag;
    glm::vec2 expected;  // the content's anchored position after it
};

class ScrollDrags : public ::testing::TestWithParam<DragCase> {};

TEST_P(ScrollDrags, ContentFollowsTheDragWithinItsEnds) {
    const DragCase& c = GetParam();
    Strip s(c.contentSize, c.horizontal, c.vertical);
    // Normalized start times the scroll range: with 1200 wide content, 1 puts the content at -600
    // and 0.5 at -300.
    s.scroll->ScrollTo(c.startAt);
    // The press lands 60 units inside the strip's left edge at mid height, which is still over the
    // 400 wide content. A drag of -200 ends at x 100, outside the strip, and must count in full.
    s.Drag({300, 960}, c.drag);
    ExpectNear(s.At(), c.expected, c.what);
}

// Expected values are start plus drag, clamped to the range on the enabled axes. From the end,
// -600 + 250 = -350; from the middle, -300 + 500 = 200, held at 0. Vertically the range is 450 -
// 150 = 300, so -500 stops at -300. Content narrower than the strip has no range and stays at 0 in
// both directions.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollDrags,
    ::testing::Values(
        DragCase{"left", {1200, 150}, true, false, {0, 0}, {-200, 0}, {-200, 0}},
        DragCase{"right from the end", {1200, 150}, true, false, {1, 0}, {250, 0}, {-350, 0}},
        DragCase{"past the end", {1200, 150}, true, false, {0, 0}, {-1000, 0}, {-600, 0}},
        DragCase{"past the start", {1200, 150}, true, false, {0.5f, 0}, {500, 0}, {0, 0}},
        DragCase{"across: the other axis stays",
                 {1200, 150},
                 true,
                 false,
                 {0, 0},
                 {-200, 90},
                 {-200, 0}},
        DragCase{
            "narrower content, dragged left", {400, 150}, true, false, {0, 0}, {-200, 0}, {0, 0}},
        DragCase{
            "narrower content, dragged right", {400, 150}, true, false, {0, 0}, {200, 0}, {0, 0}},
        DragCase{"vertical only", {1200, 450}, false, true, {0, 0}, {-200, -100}, {0, -100}},
        DragCase{"vertical past the end", {1200, 450}, false, true, {0, 0}, {0, -500}, {0, -300}},
        DragCase{"both axes", {1200, 450}, true, true, {0, 0}, {-100, -100}, {-100, -100}}));

// The tray's content grows to 1200 + (n - 5) x 150 as parts arrive and shrinks back.
TEST(ScrollView, ContentResizedIsHeldInRange) {
    Strip s({1200, 150});
    s.scroll->ScrollTo({1, 0});
    ExpectNear(s.At(), {-600, 0}, "scrolled to the end");
    ExpectNear(s.scroll->NormalizedPosition(), {1, 0}, "at the end");

    s.Resize({1350, 150});
    ExpectNear(s.At(), {-600, 0}, "growing leaves no gap: the content stays");
    ExpectNear(s.scroll->NormalizedPosition(), {0.8f, 0}, "600 of 750");
    s.scroll->ScrollTo({1, 0});
    ExpectNear(s.At(), {-750, 0}, "the new end");

    s.Resize({1200, 150});
    ExpectNear(s.At(), {-600, 0}, "shrunk: the end comes back to the viewport's edge");
    // The range is now 900 - 600 = 300, so content standing at -600 must be moved to -300.
    s.Resize({900, 150});
    ExpectNear(s.At(), {-300, 0}, "shrunk again");
    s.Resize({400, 150});
    ExpectNear(s.At(), {0, 0}, "narrower than the viewport: back at the start");
    ExpectNear(s.scroll->NormalizedPosition(), {0, 0}, "nothing to scroll");
}

TEST(ScrollView, ScrollToTakesNormalizedPositionsAndIgnoresNonsense) {
    Strip s({1200, 150});
    s.scroll->ScrollTo({0.25f, 0.9f});
    ExpectNear(s.At(), {-150, 0}, "a quarter; the vertical axis is off");
    s.scroll->ScrollTo({7, 0});
    ExpectNear(s.At(), {-600, 0}, "clamped to the end");
    // NaN fails ordinary comparisons, so clamping alone may let it through into the position. The
    // content must keep its last valid place, -600.
    s.scroll->ScrollTo({std::nanf(""), 0});
    ExpectNear(s.At(), {-600, 0}, "not a number: nothing moves");
}

TEST(ScrollView, ADragOnAChildWithItsOwnHandlerDoesNotScroll) {
    Strip s({1200, 150});
    // Centred on the content: its centre is at x 840 on screen.
    Node* held = s.ui.Box("Held", &s.content->GetNode(), {-300, 0}, {100, 100});
    auto* icon = held->AddComponent<HeldIcon>();
    s.ui.Box("Plain", &s.content->GetNode(), {-500, 0}, {100, 100});

    // Held's centre is at 840 - 300 = 540, so this press hits it.
    s.Drag({540, 960}, {-200, 0});
    ExpectNear(s.At(), {0, 0}, "the icon's handler took the drag");
    EXPECT_GT(icon->drags, 0);

    // Plain's centre is at 840 - 500 = 340. That holds only because the first drag left the
    // content at 0.
    s.Drag({340, 960}, {-200, 0});
    ExpectNear(s.At(), {-200, 0}, "an icon without a handler scrolls the strip");
}

TEST(ScrollView, WithoutContentNothingHappens) {
    UiScene ui;
    Node* strip = ui.Box("Strip", nullptr, {0, 0}, {600, 150});
    auto* scroll = strip->AddComponent<ScrollView>();
    ui.Pointer().QueuePress({300, 960});
    ui.Step();
    ui.Pointer().QueueMove({100, 960});
    ui.Step();
    ui.Pointer().QueueRelease({100, 960});
    ui.Step();
    // With no content set there is no range to divide by; the position must come out as exactly 0,
    // not NaN.
    scroll->ScrollTo({1, 0});
    EXPECT_EQ(scroll->NormalizedPosition(), glm::vec2(0));
}

}  // namespace
