#pragma once
#include "Core/UI/UIElementBase.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"

namespace Core::UI {

// The main screen: its start button starts the level and the screen animates away.
class UIMain : public UIElementBase {
public:
    SCRAPDASH_TYPE_NAME("UIMain");

    void Describe(Engine::Fields& f) override {
        f("_start_btn", _start_btn)("_animator", _animator)("_music", _music);
    }
    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    void StartGame();

    Engine::Ref<Engine::UI::Button> _start_btn;
    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    // The menu's music loop, from the main screen showing until START.
    Engine::Ref<Engine::Audio::AudioSource> _music;
    const int _hideUI = Engine::Animation::AnimationStateMachine::ParameterId("Hide");
    const int _showUI = Engine::Animation::AnimationStateMachine::ParameterId("Show");
};

}  // namespace Core::UI
