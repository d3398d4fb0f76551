#pragma once
#include <glm/glm.hpp>

#include "engine/Animation/AnimationCurve.h"
#include "engine/Assets/Sprite.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/UI/Image.h"
#include "engine/UI/TextLabel.h"

namespace UI {

// One row of the win screen's score: a part's icon and how many the car finished with.
// It pops in each time it is shown.
class DetailScore : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("DetailScore");

    void Describe(Engine::Fields& f) override;
    void OnEnable() override;
    void OnDestroy() override { _isDestroy = true; }

    void SetIcon(Engine::Assets::Sprite* sprite);
    void SetIcon(Engine::Assets::Sprite* sprite, glm::vec4 color);
    void SetTextCount(int count);

private:
    Engine::Reactive::FrameRoutine IconMoving();

    Engine::Ref<Engine::UI::Image> _icon;
    Engine::Ref<Engine::UI::TextLabel> _countText;
    Engine::Animation::AnimationCurve _animationCurve;
    float _speed = 0.0f;
    glm::vec3 _startScale{0.0f};
    Engine::Ref<Engine::Node> _transform;
    // Each pop-in.
    Engine::Ref<Engine::Audio::Sound> _popSound;
    bool _isDestroy = false;
};

}  // namespace UI
