/*
 * Scrolls content by changing its anchored position. Drags, ScrollTo and ShowChild first move it
 * and then call Clamp, which closes any gap at the viewport's ends; a change of size calls Clamp
 * alone. ContentBounds measures the content in the viewport's local space, and MoveContent turns a
 * shift found there into the space of the content's parent. A drag works from the values saved at
 * its start, so rounding does not add up from event to event.
 */
#include "engine/UI/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

namespace {

// Shorter shifts are not applied, so matrix rounding does not set off a layout each time; an
// overflow this small reads as none.
constexpr float kTolerance = 1e-3f;

glm::vec2 Apply(const glm::mat4& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec4(p, 0.0f, 1.0f));
}

bool Finite(glm::vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void ScrollView::Describe(Fields& f) {
    f("content", _content)("horizontal", _horizontal)("vertical", _vertical);
}

void ScrollView::SetContent(RectTransform* content) {
    _content = Ref<RectTransform>(content);
    // The saved start values belong to the previous content, so a drag in progress stops here.
    _dragging = false;
    Clamp();
}

void ScrollView::OnFrame() {
    RectTransform* content = Content();
    if (!content) return;
    const glm::vec2 contentSize = content->Size();
    const glm::vec2 viewportSize = Layout::LocalRectOf(GetNode()).size;
    // The seen sizes start at -1, which no normal size equals, so the first frame with content
    // also clamps. A move without a change of size is not noticed here.
    if (contentSize == _seenContentSize && viewportSize == _seenViewportSize) return;
    _seenContentSize = contentSize;
    _seenViewportSize = viewportSize;
    Clamp();
}

glm::vec2 ScrollView::AxisMask() const {
    return {_horizontal ? 1.0f : 0.0f, _vertical ? 1.0f : 0.0f};
}

// Gives the point in the space the anchored position is measured in. Without a parent that is the
// screen itself, since canvas world coordinates are screen pixels.
bool ScrollView::ParentPoint(glm::vec2 screen, glm::vec2& out) const {
    const Node* parent = Content() ? Content()->GetNode().Parent() : nullptr;
    if (!parent) {
        out = screen;
        return true;
    }
    return Layout::ScreenToLocal(*parent, screen, out);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    // Measured from the press, so the content catches up the drag threshold at once and the
    // point under the finger stays under it (until the content meets an end).
    _dragging = content && ParentPoint(event.pressPosition, _dragStartPointer);
    if (_dragging) _dragStartPosition = content->AnchoredPosition();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    RectTransform* content = Content();
    glm::vec2 pointer;
    if (!_dragging || !content || !ParentPoint(event.position, pointer)) return;
    const glm::vec2 mask = AxisMask();
    const glm::vec2 want = _dragStartPosition + (pointer - _dragStartPointer) * mask;
    // The axis that does not scroll keeps where it is now.
    const glm::vec2 now = content->AnchoredPosition();
    // With only horizontal on, the mask is (1, 0): x comes from the drag and y from the current
    // position. A press at 100 dragged to 130 takes a start of -50 to -20.
    const glm::vec2 next = want * mask + now * (glm::vec2(1.0f) - mask);
    if (Finite(next) && next != now) content->SetAnchoredPosition(next);
    Clamp();
}

bool ScrollView::ContentBounds(UiRect& out) const {
    RectTransform* content = Content();
    if (!content) return false;
    const glm::mat4 toViewport =
        glm::inverse(GetNode().LocalToWorld()) * content->GetNode().LocalToWorld();
    const UiRect r = content->Rect();
    // All four corners are mapped because under rotation any of them can be the outermost.
    const glm::vec2 corners[4] = {Apply(toViewport, r.min), Apply(toViewport, r.Max()),
                                  Apply(toViewport, {r.min.x, r.Max().y}),
                                  Apply(toViewport, {r.Max().x, r.min.y})};
    glm::vec2 low = corners[0], high = corners[0];
    for (const glm::vec2& c : corners) {
        low = glm::min(low, c);
        high = glm::max(high, c);
    }
    out = {low, high - low};
    // A viewport scaled to zero has no inverse; the non-finite result is reported as no bounds,
    // and callers then leave the content alone.
    return Finite(out.min) && Finite(out.size);
}

void ScrollView::MoveContent(glm::vec2 viewportShift) {
    RectTransform* content = Content();
    if (!content || glm::length(viewportShift) < kTolerance) return;
    // A w of 0 makes this a direction: rotation and scale apply to it, translation does not.
    glm::vec4 shift(viewportShift, 0.0f, 0.0f);
    shift = GetNode().LocalToWorld() * shift;
    if (const Node* parent = content->GetNode().Parent())
        shift = glm::inverse(parent->LocalToWorld()) * shift;
    const glm::vec2 next = content->AnchoredPosition() + glm::vec2(shift);
    if (Finite(next)) content->SetAnchoredPosition(next);
}

void ScrollView::Clamp() {
    UiRect bounds;
    if (!ContentBounds(bounds)) return;
    const UiRect view = Layout::LocalRectOf(GetNode());
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisMask()[axis] == 0.0f) continue;
        const float low = bounds.min[axis], high = bounds.Max()[axis];
        const float viewLow = view.min[axis], viewHigh = view.Max()[axis];
        // In a view of 0..100, content at 20..320 shifts by -20 and content at -250..50 by +50.
        // Content that fits goes to the start even when it lies wholly inside.
        if (high - low <= viewHigh - viewLow || low > viewLow)
            shift[axis] = viewLow - low;  // too small, or a gap at the start
        else if (high < viewHigh)
            shift[axis] = viewHigh - high;  // a gap at the end
    }
    MoveContent(shift);
}

glm::vec2 ScrollView::NormalizedPosition() const {
    UiRect bounds;
    if (!ContentBounds(bounds)) return glm::vec2(0.0f);
    const UiRect view = Layout::LocalRectOf(GetNode());
    glm::vec2 out(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size[axis] - view.size[axis];
        // Content of 300 in a view of 100 has a range of 200; with its start at -50 the result is
        // 0.25.
        if (range > kTolerance)
            out[axis] = std::clamp((view.min[axis] - bounds.min[axis]) / range, 0.0f, 1.0f);
    }
    return out;
}

void ScrollView::ScrollTo(glm::vec2 normalized) {
    UiRect bounds;
    if (!Finite(normalized) || !ContentBounds(bounds)) return;
    normalized = glm::clamp(normalized, glm::vec2(0.0f), glm::vec2(1.0f));
    const UiRect view = Layout::LocalRectOf(GetNode());
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size[axis] - view.size[axis];
        if (AxisMask()[axis] == 0.0f || range <= 0.0f) continue;
        // The reverse of NormalizedPosition: 0.25 of a range of 200 puts the content's start 50
        // before the view's, and the shift is what is missing from where it is now.
        shift[axis] = view.min[axis] - normalized[axis] * range - bounds.min[axis];
    }
    MoveContent(shift);
    Clamp();
}

// Maps the node's screen corners into the viewport, so it works at any depth below the content. If
// a corner cannot be mapped, nothing moves.
void ScrollView::ShowChild(const Node& node) {
    glm::vec2 min(0.0f), max(0.0f);
    bool first = true;
    for (const glm::vec2& corner : Layout::ScreenCorners(node)) {
        glm::vec2 local;
        if (!Layout::ScreenToLocal(GetNode(), corner, local)) return;
        min = first ? local : glm::min(min, local);
        max = first ? local : glm::max(max, local);
        first = false;
    }
    const UiRect view = Layout::LocalRectOf(GetNode());
    glm::vec2 shift(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisMask()[axis] == 0.0f) continue;
        // The start is tested first, so a node sticking out at both ends is aligned to its start.
        // One at 120..150 in a view of 0..100 shifts by -50.
        if (min[axis] < view.min[axis])
            shift[axis] = view.min[axis] - min[axis];
        else if (max[axis] > view.Max()[axis])
            shift[axis] = view.Max()[axis] - max[axis];
    }
    MoveContent(shift);
    Clamp();
}

}  // namespace Engine::UI
