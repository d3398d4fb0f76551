/*
 * Places UI nodes and answers where they lie on the screen. ApplySubtree walks a tree from parent
 * to child and applies each node's layout, while the query methods combine LocalRectOf with the
 * node's world matrix. Those queries read the transforms as they stand, so the canvases need
 * laying out before them. ForEachVisible and RootCanvases take their canvases from the
 * CanvasRegistry and do nothing or return nothing without one.
 */
#include "engine/UI/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Runtime.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/ExactComponent.h"
#include "engine/UI/HorizontalLayout.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScreenFill.h"

namespace Engine::UI {

namespace {

// Visits a parent before its children. A skipped child takes its whole subtree with it, but the
// starting node is not tested here, so the caller has to do that.
void Visit(Node& node, const std::function<void(Node&)>& visit) {
    visit(node);
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node* child = node.Child(i);
        if (!child || !child->ActiveSelf() || child->IsDestroyPending()) continue;
        if (auto* nested = ExactComponent<Canvas>(*child); nested && !nested->Enabled()) continue;
        Visit(*child, visit);
    }
}

glm::vec2 ToScreen(const glm::mat4& m, glm::vec2 local) {
    return glm::vec2(m * glm::vec4(local, 0.0f, 1.0f));
}

}  // namespace

// A node with no rect of its own takes its parent's, converted to its own space by position and
// scale. With a parent rect at (0, 0) sized 200 x 100, a node at (50, 20) with scale 2 gets min
// (-25, -10) and size 100 x 50. A zero scale cannot be divided by and gives an empty rect.
UiRect Layout::LocalRectOf(const Node& node) {
    if (auto* canvas = ExactComponent<Canvas>(node); canvas && canvas->IsRootCanvas())
        return canvas->ScreenRect();
    if (auto* rect = ExactComponent<RectTransform>(node)) return rect->Rect();
    const Node* parent = node.Parent();
    if (!parent || !IsOnCanvas(node)) return {};
    const UiRect outer = LocalRectOf(*parent);
    glm::vec2 scale(node.LocalScale());
    if (scale.x == 0.0f || scale.y == 0.0f) return {};
    return {(outer.min - glm::vec2(node.LocalPosition())) / scale, outer.size / scale};
}

void Layout::ApplySubtree(Node& node) {
    if (auto* rect = ExactComponent<RectTransform>(node)) {
        auto* canvas = ExactComponent<Canvas>(node);
        // Fit comes before ApplyLayout, so that the rect it adjusts is the one applied.
        if (auto* fill = ExactComponent<ScreenFill>(node); fill && fill->Enabled())
            fill->Fit(*rect);
        if (!canvas || !canvas->IsRootCanvas()) rect->ApplyLayout();
    }
    // Arranged before the recursion, because the children's own ApplyLayout puts the new places
    // into effect.
    if (auto* group = ExactComponent<HorizontalLayout>(node); group && group->Enabled())
        group->Arrange();
    for (size_t i = 0; i < node.ChildCount(); ++i)
        if (Node* child = node.Child(i); child && child->ActiveSelf()) ApplySubtree(*child);
}

// Leaves out whether the canvas is enabled, so RootCanvases includes disabled ones, while
// ForEachVisible tests that itself.
bool Layout::IsLaidOut(const Canvas& canvas) {
    Node& node = canvas.GetNode();
    return !canvas.IsDestroyPending() && node.ActiveInHierarchy() &&
           !node.Root()->IsDestroyPending();
}

void Layout::Update(Runtime& runtime) {
    if (CanvasRegistry* canvases = CanvasRegistry::Of(runtime)) canvases->LayOut();
}

std::vector<Canvas*> Layout::RootCanvases(Runtime& runtime) {
    CanvasRegistry* canvases = CanvasRegistry::Of(runtime);
    if (!canvases) return {};
    std::vector<Canvas*> out;
    for (Canvas* canvas : canvases->RootCanvases())
        if (IsLaidOut(*canvas)) out.push_back(canvas);
    return out;
}

void Layout::ForEachVisible(Runtime& runtime, const std::function<void(Node&)>& visit) {
    if (CanvasRegistry* canvases = CanvasRegistry::Of(runtime)) ForEachVisible(*canvases, visit);
}

void Layout::ForEachVisible(CanvasRegistry& canvases, const std::function<void(Node&)>& visit) {
    for (Canvas* canvas : canvases.RootCanvases())
        if (IsLaidOut(*canvas) && canvas->Enabled()) Visit(canvas->GetNode(), visit);
}

bool Layout::IsOnCanvas(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (ExactComponent<Canvas>(*n)) return true;
    return false;
}

// Goes round the rect from its minimum: (min, min), (max, min), (max, max), (min, max).
// KeyboardFocus's Area depends on this order.
std::array<glm::vec2, 4> Layout::ScreenCorners(const Node& node) {
    const UiRect r = LocalRectOf(node);
    const glm::mat4 m = node.LocalToWorld();
    const glm::vec2 max = r.Max();
    return {ToScreen(m, r.min), ToScreen(m, {max.x, r.min.y}), ToScreen(m, max),
            ToScreen(m, {r.min.x, max.y})};
}

glm::vec2 Layout::ScreenCenter(const Node& node) {
    return ToScreen(node.LocalToWorld(), LocalRectOf(node).Center());
}

// Follows the line through the screen point along z to where it meets the node's plane, local z =
// 0. If the point lands at local z = -5 and the direction's z is 1, t is 5. A node seen edge-on
// has no such crossing and gives false, as do values that are not finite; `local` may have been
// written even then.
bool Layout::ScreenToLocal(const Node& node, glm::vec2 screen, glm::vec2& local) {
    const glm::mat4 inverse = glm::inverse(node.LocalToWorld());
    const glm::vec4 origin = inverse * glm::vec4(screen, 0.0f, 1.0f);
    const glm::vec4 direction = inverse * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f);
    if (!std::isfinite(direction.z) || std::abs(direction.z) < 1e-6f) return false;
    const float t = -origin.z / direction.z;
    local = glm::vec2(origin) + t * glm::vec2(direction);
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool Layout::ContainsScreenPoint(const Node& node, glm::vec2 screen) {
    glm::vec2 local;
    return ScreenToLocal(node, screen, local) && LocalRectOf(node).Contains(local);
}

}  // namespace Engine::UI
