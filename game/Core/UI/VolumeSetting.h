#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"

namespace Core::UI {

// The sound or the music volume in the settings popup: a bar from 0 to 100 with a step down
// and a step up beside it, kept in saved progress ("SoundVolume", "MusicVolume"; 100 when
// unset) and given to the mixer at creation, before the scene's music starts. The sound
// switches stay as they were: a mute over the volume.
class VolumeSetting : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("VolumeSetting");

    static constexpr int kStep = 10;

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;

    const char* Key() const { return _music ? "MusicVolume" : "SoundVolume"; }
    // 0 to 100; a saved value out of range counts as its nearest end.
    int Volume() const;
    void SetVolume(int volume);

private:
    void Apply(int volume);

    bool _music = false;
    Engine::Ref<Engine::UI::Slider> _slider;
    Engine::Ref<Engine::UI::TextLabel> _value_t;
    Engine::Ref<Engine::UI::Button> _down_btn;
    Engine::Ref<Engine::UI::Button> _up_btn;
};

}  // namespace Core::UI
