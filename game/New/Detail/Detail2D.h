#pragma once
#include <array>
#include <glm/glm.hpp>

#include "Details/DetailData.h"
#include "engine/Animation/AnimationCurve.h"
#include "engine/Assets/Sprite.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/UI/Image.h"

namespace New::Detail {

// A part's icon on the construction canvas. Its visibility is the icon image's enabled flag;
// the node itself stays active, so the drag handler on it keeps working.
class Detail2D : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Detail2D");

    void Describe(Engine::Fields& f) override;

    void ChangeColor(const glm::vec4& color);
    // Sets the sprite and sizes the image to it; the same sprite again changes nothing.
    void SetSprite(Engine::Assets::Sprite* sprite);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    // Shrinks the icon along `_curve` over `_scaleTime`, then hides it.
    void HideWithAnimation();
    void ShowInfo() { SetActiveInfo(true); }
    // Marks the sides (up, right, bottom, left, before any turn) where the part offers an
    // anchor to its neighbours.
    void ShowAnchors(const Details::DetailData::AnchorPoint& points);
    void HideInfo() { SetActiveInfo(false); }
    // Re-parents the icon node, keeping its world position.
    void SetParent(Engine::Node* parent);
    // Turns the icon by `angle` degrees, the grid's turn of the part. The canvas is y-down,
    // so a turn about z would show on screen against the model's turn seen from the car's
    // side; the icon is drawn turned by -angle about z, so both turn the same way on screen.
    void SetRotation(float angle);
    // A part that works the way the car drives (a gun) is drawn unturned on the
    // grid as in the tray; its turn only says which neighbour holds it.
    void KeepFacing(bool value) { _keepFacing = value; }
    // The grid's turn of the icon (0..360), as SetRotation was given it; what the attachment
    // check compares.
    float Rotation() const;
    void SetPosition(const glm::vec3& position);

    Engine::UI::Image* View() const { return _view.Get(); }
    Engine::UI::Image* Info() const { return _info.Get(); }

private:
    void SetActive(bool value);
    void SetActiveInfo(bool value);
    void RefreshAnchors();
    Engine::Reactive::FrameRoutine Scaling();

    Engine::Ref<Engine::UI::Image> _view;
    Engine::Ref<Engine::UI::Image> _info;
    std::array<Engine::Ref<Engine::UI::Image>, 4> _anchors;
    // Which of them the part offers; drawn only while the icon is shown.
    std::array<bool, 4> _anchorSides{};
    bool _shown = true;
    bool _keepFacing = false;
    float _turn = 0.0f;
    float _scaleTime = 0.0f;
    Engine::Animation::AnimationCurve _curve;
};

}  // namespace New::Detail
