#pragma once
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// A switch for the sound or the music, on the main screen and in the pause popup. Its state
// is kept in saved progress ("Sound", "Music": 1 on, 0 off) and read when the switch is
// created, before anything in the scene starts to play; every switch of a kind shows the
// same state.
class SoundToggle : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("SoundToggle");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;

    // The setting's key in saved progress.
    const char* Key() const { return _music ? "Music" : "Sound"; }
    bool IsOn() const;
    void Toggle();

private:
    void Apply(bool on);
    void ShowState(bool on);

    bool _music = false;
    Engine::Ref<Engine::UI::Button> _button;
    Engine::Ref<Engine::UI::TextLabel> _label;
    std::string _onKey = "sound.on";
    std::string _offKey = "sound.off";
};

}  // namespace Core::UI
