#pragma once
#include "Core/UI/UIElementBase.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/UI/Button.h"

namespace Core::Managament {
class Data;
}

namespace Core::UI {

// The popup after a lost run: a second after the stop it shows; its button replays the
// level from the last saved progress.
class UILose : public UIElementBase {
public:
    SCRAPDASH_TYPE_NAME("UILose");

    void Describe(Engine::Fields& f) override;
    void Initialize() override;
    void Show() override;
    void Hide() override;
    // Called by the popup's clip at its end.
    void DisableAnimation();

private:
    void RetryLevel();

    Engine::Ref<Engine::UI::Button> _nextBtn;
    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    Engine::Ref<Engine::Audio::Sound> _showSound;
    Managament::Data* _data = nullptr;
    // The delayed show; a hide in between cancels it, so a reset never brings it back later.
    Engine::Reactive::SubscriptionBag _pending;
};

}  // namespace Core::UI
