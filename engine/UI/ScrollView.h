#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/DragHandler.h"
#include "engine/UI/UiRect.h"

namespace Engine::UI {

class RectTransform;

// Scrolls a content rect inside its own node's rect (the viewport) by dragging. The content
// follows the pointer along the enabled axes and is held so that it never leaves a gap at
// either end of the viewport; content no larger than the viewport sits at its start (left,
// top). No elasticity, no inertia. Drags that start on the viewport's own image or on any
// child without a nearer drag handler scroll; a child with its own handler keeps its drags.
// When the content or the viewport changes size, the content is held in range again at the
// next frame update. Pair it with a Mask on the same node to clip what lies outside.
//
// Scene shape (the viewport needs an Image to take the drags on its empty space):
//     {"type": "ScrollView", "content": "Strip/Content", "horizontal": true, "vertical": false}
// "content": the path, in the same file, of the node whose RectTransform scrolls (usually a
// child of the viewport); "horizontal" (default true) and "vertical" (default false).
class ScrollView : public Component, public DragHandler {
public:
    SCRAPDASH_TYPE_NAME("ScrollView");

    void Describe(Fields& f) override;
    void OnFrame() override;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }

    // Per axis, 0 with the content at its start, 1 at its end (0 when it does not overflow).
    glm::vec2 NormalizedPosition() const;
    // Moves the content to a normalized position along the enabled axes (clamped to 0..1).
    void ScrollTo(glm::vec2 normalized);
    // Brings the content back in range now.
    void Clamp();
    // Scrolls the least that shows the whole of a node of the content (the keyboard's focus).
    void ShowChild(const Node& node);

private:
    // The content's rect in the viewport's local space.
    bool ContentBounds(UiRect& out) const;
    // Moves the content by a vector of the viewport's local space.
    void MoveContent(glm::vec2 viewportShift);
    bool ParentPoint(glm::vec2 screen, glm::vec2& out) const;
    glm::vec2 AxisMask() const;

    Ref<RectTransform> _content;
    bool _horizontal = true;
    bool _vertical = false;

    glm::vec2 _dragStartPointer{0.0f};   // the press, in the content's parent space
    glm::vec2 _dragStartPosition{0.0f};  // the content's anchored position at the drag's start
    bool _dragging = false;
    glm::vec2 _seenContentSize{-1.0f};
    glm::vec2 _seenViewportSize{-1.0f};
};

}  // namespace Engine::UI
