/*
 * Places a node's children in a row by writing their rect transforms. Layout::ApplySubtree calls
 * Arrange, which only stores the places, then descends to the children, where they are applied.
 * The setters store a value and start that same walk from this node through Relayout.
 */
#include "engine/UI/HorizontalLayout.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

namespace {
// Shared by the width sum and the placing, so both count the same children.
template <class F>
void ForEachLaidOut(const Node& node, F fn) {
    for (auto& child : node.Children())
        if (child->ActiveSelf() && !child->IsDestroyPending())
            if (auto* rect = RectTransform::Of(*child)) fn(*rect);
}
}  // namespace

void HorizontalLayout::Describe(Fields& f) {
    f("padding", _padding)("spacing", _spacing)("childAlignment", _childAlignment)("fit", _fit);
}

void HorizontalLayout::OnEnable() {
    Relayout();
}

void HorizontalLayout::SetPadding(glm::vec4 padding) {
    _padding = padding;
    Relayout();
}

void HorizontalLayout::SetSpacing(float spacing) {
    _spacing = spacing;
    Relayout();
}

void HorizontalLayout::SetAlignment(ChildAlignment alignment) {
    _childAlignment = alignment;
    Relayout();
}

void HorizontalLayout::Relayout() {
    // Without a node a setter only stores its value.
    if (!NodePtr()) return;
    Layout::ApplySubtree(GetNode());
    GetNode().NoteChange();
}

float HorizontalLayout::PreferredWidth() const {
    float width = _padding.x + _padding.y;
    int count = 0;
    ForEachLaidOut(GetNode(), [&](RectTransform& child) {
        width += child.Size().x;
        ++count;
    });
    // Three children 100 wide, spacing 10 and padding 5 on each side need 10 + 300 + 20 = 330.
    return width + (count > 1 ? _spacing * static_cast<float>(count - 1) : 0.0f);
}

void HorizontalLayout::Arrange() {
    const UiRect area = Layout::LocalRectOf(GetNode());
    const float innerHeight = area.size.y - _padding.z - _padding.w;
    float x = _padding.x;
    if (_fit) {
        const float wanted = PreferredWidth();
        // A row wider than the node starts left of it: 400 wanted in 200 gives -100 with no
        // padding, and the scale of 0.5 then brings the row to 200.
        x = (area.size.x - wanted) * 0.5f + _padding.x;
        const float s = wanted > area.size.x && wanted > 0.0f ? area.size.x / wanted : 1.0f;
        const glm::vec3 scale(s, s, GetNode().LocalScale().z);
        if (GetNode().LocalScale() != scale) GetNode().SetLocalScale(scale);
    }
    ForEachLaidOut(GetNode(), [&](RectTransform& child) {
        const glm::vec2 size = child.Size();
        float y = _padding.z;
        // With inner height 100, top padding 10 and a child 40 high, Middle gives y = 40 and
        // Bottom gives 70.
        if (_childAlignment == ChildAlignment::Middle) y += (innerHeight - size.y) * 0.5f;
        if (_childAlignment == ChildAlignment::Bottom) y += innerHeight - size.y;
        // Anchored at the parent's top left, so the anchored position is the pivot's offset.
        child.PlaceAt(glm::vec2(0.0f), glm::vec2(x, y) + child.Pivot() * size);
        x += size.x + _spacing;
    });
}

}  // namespace Engine::UI
