#include "Core/UI/SoundToggle.h"

#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

void SoundToggle::OnCreate() {
    // At creation: a scene's music starts at the end of this frame, already switched off.
    Apply(IsOn());
}

void SoundToggle::OnStart() {
    if (_button)
        _button->OnClick().Subscribe(*this, [this](const Engine::Reactive::Unit&) { Toggle(); });
    // The other switch of this kind (main screen, pause popup) may change it.
    GetRuntime().WatchChanges<bool>([this] { return IsOn(); }).Subscribe(*this, [this](bool on) {
        ShowState(on);
    });
}

bool SoundToggle::IsOn() const {
    return GetRuntime().Settings().GetInt(Key(), 1) != 0;
}

void SoundToggle::Toggle() {
    const bool on = !IsOn();
    GetRuntime().Settings().SetInt(Key(), on ? 1 : 0);
    Apply(on);
}

void SoundToggle::Apply(bool on) {
    if (auto* mixer = Engine::Audio::Mixer::Of(GetRuntime())) {
        if (_music)
            mixer->Listener().SetMusicOn(on);
        else
            mixer->Listener().SetSoundOn(on);
    }
    ShowState(on);
}

void SoundToggle::ShowState(bool on) {
    if (_label) _label->SetKey(on ? _onKey : _offKey);
}

void SoundToggle::Describe(Engine::Fields& f) {
    f("_music", _music)("_button", _button)("_label", _label)("_onKey", _onKey)("_offKey", _offKey);
}

}  // namespace Core::UI
