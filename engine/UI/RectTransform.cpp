/*
 * Keeps a node's local position and its anchored position in step, in both directions. Sync
 * measures moves made directly on the node against the last recorded parent, position and anchor
 * reference; ApplyLayout then places the node from its anchors and records the result. Most
 * setters sync, store their value and relayout the subtree, so an outside move is absorbed before
 * the change.
 */
#include "engine/UI/RectTransform.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"

namespace Engine::UI {

namespace {
glm::vec2 LocalXY(const Node& n) {
    return glm::vec2(n.LocalPosition());
}
}  // namespace

void RectTransform::Describe(Fields& f) {
    // Writing goes through the getter, so a move made directly on the node is saved too.
    glm::vec2 position = f.Writing() ? AnchoredPosition() : _anchoredPosition;
    f("anchorMin", _anchorMin)("anchorMax", _anchorMax)("pivot", _pivot)("sizeDelta", _sizeDelta);
    f("anchoredPosition", position);
    if (f.Reading()) {
        // Read from a file: the anchors place the node, whatever its "position" said.
        _anchoredPosition = position;
        // With adoption off and tracking cleared, the next Track moves the node to the position
        // just read.
        _adoptNodePosition = false;
        _tracked = false;
    }
}

void RectTransform::OnEnable() {
    Layout::ApplySubtree(GetNode());
    GetNode().NoteChange();
}

glm::vec2 RectTransform::ParentSize() const {
    const Node* parent = GetNode().Parent();
    return parent ? Layout::LocalRectOf(*parent).size : glm::vec2(0.0f);
}

UiRect RectTransform::Rect() const {
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of -20, the width is 400 - 20 =
    // 380. The local origin is the pivot, so a pivot of 0.5 puts the left edge at -190.
    const glm::vec2 size = ParentSize() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference() const {
    const Node* parent = GetNode().Parent();
    if (!parent) return glm::vec2(0.0f);
    return Layout::LocalRectOf(*parent).PointAt(_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Record(glm::vec2 local, glm::vec2 reference) const {
    _tracked = true;
    _trackedParent = Ref<Node>(GetNode().Parent());
    _trackedLocal = local;
    _trackedReference = reference;
}

// First contact: a file's anchored position places the node; a rect added in code keeps the
// node's own position instead.
void RectTransform::Track() const {
    if (_tracked) return;
    Node& node = GetNode();
    const glm::vec2 reference = AnchorReference();
    if (_adoptNodePosition) {
        _anchoredPosition = LocalXY(node) - reference;
        Record(LocalXY(node), reference);
        return;
    }
    const glm::vec2 local = reference + _anchoredPosition;
    if (local != LocalXY(node)) node.SetLocalPosition({local, node.LocalPosition().z});
    Record(local, reference);
}

void RectTransform::Sync() const {
    Track();
    const Node& node = GetNode();
    const glm::vec2 local = LocalXY(node);
    // Checked before the position, because the old reference means nothing under a new parent.
    if (_trackedParent.Get() != node.Parent()) {
        // Re-parented: the node kept its world place; measure it in the new parent.
        const glm::vec2 reference = AnchorReference();
        _anchoredPosition = local - reference;
        Record(local, reference);
    } else if (local != _trackedLocal) {
        // Uses the recorded reference, as the parent may have been resized since. If the reference
        // went from 100 to 200 and the node was moved to 130, the offset is 30 and layout then
        // places it at 230.
        _anchoredPosition = local - _trackedReference;
        _trackedLocal = local;
    }
}

glm::vec2 RectTransform::AnchoredPosition() const {
    if (NodePtr()) Sync();
    return _anchoredPosition;
}

void RectTransform::ApplyLayout() {
    Sync();
    Node& node = GetNode();
    const glm::vec2 reference = AnchorReference();
    const glm::vec2 local = reference + _anchoredPosition;
    if (local != LocalXY(node)) node.SetLocalPosition({local, node.LocalPosition().z});
    Record(local, reference);
}

void RectTransform::Relayout() {
    if (!NodePtr()) return;
    Layout::ApplySubtree(GetNode());
    // A layout group above places this rect by its size: the next pass arranges it again.
    GetNode().NoteChange();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Must come before the new anchors are stored, or a first contact would measure the node
    // against them.
    if (NodePtr()) Sync();
    _anchorMin = min;
    _anchorMax = max;
    Relayout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (NodePtr()) Sync();
    _pivot = pivot;
    Relayout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
    if (NodePtr()) Sync();
    _sizeDelta = sizeDelta;
    Relayout();
}

void RectTransform::SetSize(glm::vec2 size) {
    // Inverts the sum in Rect: a width of 380 in a parent of 800 with anchors half apart needs a
    // delta of -20.
    SetSizeDelta(size - ParentSize() * (_anchorMax - _anchorMin));
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    if (NodePtr()) Sync();
    _anchoredPosition = position;
    Relayout();
}

void RectTransform::PlaceAt(glm::vec2 anchor, glm::vec2 anchoredPosition) {
    // Absorbs outside moves first; otherwise the Sync in ApplyLayout would take one as new and
    // overwrite the place stored here.
    Sync();
    // Read before the anchors collapse, since a stretched rect's size depends on them. Nothing is
    // applied here: the layout walk does that when it reaches this node.
    const glm::vec2 size = Size();
    _anchorMin = _anchorMax = anchor;
    _sizeDelta = size;
    _anchoredPosition = anchoredPosition;
}

}  // namespace Engine::UI
