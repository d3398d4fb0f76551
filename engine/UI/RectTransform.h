#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/ExactComponent.h"
#include "engine/UI/UiRect.h"

namespace Engine::UI {

// Where a UI node sits in its parent's rectangle: anchors (fractions of the
// parent's rect), a pivot (fraction of its own rect), a size delta and an anchored position.
// UI space is screen-like: x right, y DOWN, fractions (0,0) = top left, (1,1) = bottom right.
//
// The node's local position is the pivot's place in the parent's space and is kept in step
// both ways: the layout writes it from the anchored position (so an anchored child follows
// its parent when the parent's rect changes), and a move made through the node (SetPosition,
// SetParent, an animation) is adopted into the anchored position at the next read or layout.
//
// Scene fields: "anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition" (all
// [x, y]; defaults 0.5, 0.5, 0.5, 100 and 0). In a file the anchored position places the
// node and its "position" x and y are overwritten (z is kept). A RectTransform added in code
// keeps the node where it is and reads that back as its anchored position.
class RectTransform final : public Component {
public:
    SCRAPDASH_TYPE_NAME("RectTransform");

    void Describe(Fields& f) override;
    void OnEnable() override;

    static RectTransform* Of(const Node& node) { return ExactComponent<RectTransform>(node); }

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    glm::vec2 Pivot() const { return _pivot; }
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    glm::vec2 AnchoredPosition() const;
    void SetAnchorMin(glm::vec2 v) { SetAnchors(v, _anchorMax); }
    void SetAnchorMax(glm::vec2 v) { SetAnchors(_anchorMin, v); }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    // Keeps the anchored position, so the rect moves around the pivot's place.
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 position);

    // The rect's size in canvas units, and setting it with the current anchors kept.
    glm::vec2 Size() const { return Rect().size; }
    void SetSize(glm::vec2 size);
    // The rect in the node's own local space (the pivot at the origin).
    UiRect Rect() const;

    // ---- layout plumbing (Layout and layout groups)
    // Adopts outside moves, then writes the local position the anchors ask for.
    void ApplyLayout();
    // Sets point anchors and an anchored position keeping the size, without a layout pass:
    // for layout groups, whose pass applies the child right after.
    void PlaceAt(glm::vec2 anchor, glm::vec2 anchoredPosition);

private:
    glm::vec2 AnchorReference() const;
    glm::vec2 ParentSize() const;
    void Track() const;
    void Sync() const;
    void Record(glm::vec2 local, glm::vec2 reference) const;
    void Relayout();

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    // Kept in step with the node's local position by Sync (hence mutable).
    mutable glm::vec2 _anchoredPosition{0.0f};
    bool _adoptNodePosition = true;  // false once read from a file

    // What the last layout wrote, to tell its own moves from moves made through the node.
    mutable bool _tracked = false;
    mutable Ref<Node> _trackedParent;
    mutable glm::vec2 _trackedLocal{0.0f};
    mutable glm::vec2 _trackedReference{0.0f};
};

}  // namespace Engine::UI
