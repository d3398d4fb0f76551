#pragma once
#include <array>
#include <glm/glm.hpp>
#include <utility>

#include "engine/Assets/Sprite.h"
#include "engine/Core/Component.h"
#include "engine/Core/EnumNames.h"
#include "engine/Core/Ref.h"

namespace Engine::Render {
struct DrawList2D;
}

namespace Engine::UI {

enum class ImageType { Simple, Filled };
// Horizontal origin 0 left, 1 right; Vertical origin 0 bottom, 1 top; Radial360 origin
// 0 bottom, 1 right, 2 top, 3 left, turning clockwise on screen unless told otherwise.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A picture (or a plain colour when it has no sprite) filling its node's rect. Its enabled
// flag shows and hides it; "raycastTarget" decides whether it takes pointer hits (the whole
// rect, whatever the fill). The pivot is the node's RectTransform's.
//
// Scene fields: "sprite" ("Sprites/x"), "color" [r, g, b, a], "raycastTarget", "imageType"
// ("Simple", "Filled"), "fillMethod" ("Horizontal", "Vertical", "Radial360"), "fillOrigin",
// "fillClockwise", "fillAmount" (0..1).
class Image : public Component {
public:
    SCRAPDASH_TYPE_NAME("Image");

    void Describe(Fields& f) override;

    Assets::Sprite* Sprite() const { return _sprite.Get(); }
    void SetSprite(Assets::Sprite* sprite) { _sprite = Ref<Assets::Sprite>(sprite); }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    // Sizes the node's rect to the sprite's pixel size (in canvas units), collapsing
    // stretched anchors to their minimum as it does. Nothing without a sprite or a RectTransform.
    void SetNativeSize();

    // Whether a pointer at this screen point hits the image (enabled, a pointer target, in
    // its rect). The event system also asks that the node is visible.
    bool TakesHitAt(glm::vec2 screen) const;
    // Appends the image's quads (none when hidden or filled to 0).
    void CollectQuads(Render::DrawList2D& out) const;

private:
    Ref<Assets::Sprite> _sprite;
    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
};

}  // namespace Engine::UI

namespace Engine {
template <>
struct EnumNames<UI::ImageType> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<UI::ImageType, const char*>, 2> table{
        {{UI::ImageType::Simple, "Simple"}, {UI::ImageType::Filled, "Filled"}}};
};
template <>
struct EnumNames<UI::FillMethod> {
    static constexpr bool defined = true;
    static constexpr std::array<std::pair<UI::FillMethod, const char*>, 3> table{
        {{UI::FillMethod::Horizontal, "Horizontal"},
         {UI::FillMethod::Vertical, "Vertical"},
         {UI::FillMethod::Radial360, "Radial360"}}};
};
}  // namespace Engine
