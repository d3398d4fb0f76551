#pragma once
#include "Core/UI/UIElementBase.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// The main screen: the level and the coins, and the start button, which starts the level;
// the screen then animates away.
class UIMain : public UIElementBase {
public:
    SCRAPDASH_TYPE_NAME("UIMain");

    void Describe(Engine::Fields& f) override;
    void Initialize() override;
    void Show() override;
    void Hide() override;

private:
    void StartGame();

    Engine::Ref<Engine::UI::Button> _start_btn;
    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    // The menu's music loop, from the main screen showing until START.
    Engine::Ref<Engine::Audio::AudioSource> _music;
    // Where the player stands before START: the level and the coins.
    Engine::Ref<Engine::UI::TextLabel> _level_t;
    Engine::Ref<Engine::UI::TextLabel> _money_t;
    const int _hideUI = Engine::Animation::AnimationStateMachine::ParameterId("Hide");
    const int _showUI = Engine::Animation::AnimationStateMachine::ParameterId("Show");
};

}  // namespace Core::UI
