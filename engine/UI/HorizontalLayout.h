#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/EnumNames.h"

namespace Engine::UI {

enum class ChildAlignment { Top, Middle, Bottom };

// Lays out the node's active children that have a RectTransform from left to right, each at
// its own size, `spacing` apart, inside the padding; vertically by `childAlignment`. It
// drives the children's anchors (top-left point) and places; it never sizes its own node, so
// a scrolling tray's content can be widened by code (RectTransform::SetSize).
//
// With "fit" the row is centred in the node and, when it is wider than the node, the node's
// own scale shrinks it to fit (about the node's pivot), so any number of children shows.
//
// Scene fields: "padding" [left, right, top, bottom], "spacing", "childAlignment"
// ("Top", "Middle", "Bottom"), "fit".
class HorizontalLayout final : public Component {
public:
    SCRAPDASH_TYPE_NAME("HorizontalLayout");

    void Describe(Fields& f) override;
    void OnEnable() override;

    glm::vec4 Padding() const { return _padding; }
    void SetPadding(glm::vec4 padding);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    ChildAlignment Alignment() const { return _childAlignment; }
    void SetAlignment(ChildAlignment alignment);

    // The width the children and padding need (what a content node can be sized to).
    float PreferredWidth() const;
    // Places the children now; the layout pass calls it before it applies them.
    void Arrange();

private:
    void Relayout();

    glm::vec4 _padding{0.0f};  // left, right, top, bottom
    float _spacing = 0.0f;
    ChildAlignment _childAlignment = ChildAlignment::Middle;
    bool _fit = false;
};

}  // namespace Engine::UI

namespace Engine {
template <>
struct EnumNames<UI::ChildAlignment> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<UI::ChildAlignment, const char*>, 3> table{
        {{UI::ChildAlignment::Top, "Top"},
         {UI::ChildAlignment::Middle, "Middle"},
         {UI::ChildAlignment::Bottom, "Bottom"}}};
};
}  // namespace Engine
