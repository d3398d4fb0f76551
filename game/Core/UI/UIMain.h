#pragma once
#include <string>
#include <utility>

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

    // The level label's text: "LEVEL 7", or past the campaign's last level "BONUS 2".
    // The key and the number of the level line ("main.level", 3).
    static std::pair<std::string, int> LevelText(int level, int lastLevel);

private:
    void StartGame();
    void ShowLevel(int level);
    // Wears the unlocked skin `step` places on from the worn one (round at the ends).
    void ChooseSkin(int step);
    void ShowSkinChoice();

    Engine::Ref<Engine::UI::Button> _start_btn;
    Engine::Ref<Engine::Animation::AnimationStateMachine> _animator;
    // The menu's music loop, from the main screen showing until START.
    Engine::Ref<Engine::Audio::AudioSource> _music;
    // Where the player stands before START: the level and the coins.
    Engine::Ref<Engine::UI::TextLabel> _level_t;
    Engine::Ref<Engine::UI::TextLabel> _money_t;
    // Shown once the campaign is done.
    Engine::Ref<Engine::Node> _campaign;
    // The skin choice: the row (shown when more than one skin is unlocked), its arrows and
    // its label ("SKIN 2 OF 3").
    Engine::Ref<Engine::Node> _skinRow;
    Engine::Ref<Engine::UI::Button> _skinPrev_btn;
    Engine::Ref<Engine::UI::Button> _skinNext_btn;
    Engine::Ref<Engine::UI::TextLabel> _skin_t;
    bool _started = false;
    const int _hideUI = Engine::Animation::AnimationStateMachine::ParameterId("Hide");
    const int _showUI = Engine::Animation::AnimationStateMachine::ParameterId("Show");
};

}  // namespace Core::UI
