/*
 * Keeps one volume, sound or music, in step between the settings store, the mixer and the widgets.
 * The store holds the value: the buttons and the slider write it through SetVolume, and Volume
 * reads it back within range. Apply then pushes it to the mixer, the bar and the label.
 */
#include "Core/UI/VolumeSetting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Audio/Mixer.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

void VolumeSetting::OnCreate() {
    Apply(Volume());
}

void VolumeSetting::OnStart() {
    auto step = [this](Engine::UI::Button* button, int by) {
        if (!button) return;
        button->OnClick().Subscribe(
            *this, [this, by](const Engine::Reactive::Unit&) { SetVolume(Volume() + by); });
    };
    step(_down_btn.Get(), -kStep);
    step(_up_btn.Get(), kStep);
    // Keys and a pointer may move the bar itself.
    if (_slider)
        _slider->OnValueChanged().Subscribe(
            *this, [this](float value) { SetVolume(static_cast<int>(std::lround(value))); });
    // Picks up changes written to the store from outside this component, which would otherwise
    // leave the mixer and the bar behind.
    GetRuntime().WatchChanges<int>([this] { return Volume(); }).Subscribe(*this, [this](int v) {
        Apply(v);
    });
}

int VolumeSetting::Volume() const {
    return std::clamp(GetRuntime().Settings().GetInt(Key(), 100), 0, 100);
}

void VolumeSetting::SetVolume(int volume) {
    // A step up from 95 asks for 105 and is held at 100.
    volume = std::clamp(volume, 0, 100);
    // Should Apply's move of the slider report back as a change, it ends here: the store is
    // written before Apply, so the value already matches.
    if (volume == Volume()) return;
    GetRuntime().Settings().SetInt(Key(), volume);
    Apply(volume);
}

void VolumeSetting::Apply(int volume) {
    if (auto* mixer = Engine::Audio::Mixer::Of(GetRuntime())) {
        const float gain = static_cast<float>(volume) / 100.0f;
        if (_music)
            mixer->Listener().SetMusicVolume(gain);
        else
            mixer->Listener().SetSoundVolume(gain);
    }
    if (_slider) {
        _slider->SetRange(0.0f, 100.0f);
        _slider->SetValue(static_cast<float>(volume));
    }
    if (_value_t) _value_t->SetText(std::to_string(volume));
}

void VolumeSetting::Describe(Engine::Fields& f) {
    f("_music", _music)("_slider", _slider)("_value_t", _value_t)("_down_btn", _down_btn)("_up_btn",
                                                                                          _up_btn);
}

}  // namespace Core::UI
