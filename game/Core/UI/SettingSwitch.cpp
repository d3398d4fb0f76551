/*
 * Binds a button and a label to one integer setting. The setting itself is the only state: a click
 * writes it and updates the label, and a watcher updates the label when something else writes it.
 */
#include "Core/UI/SettingSwitch.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

void SettingSwitch::OnStart() {
    if (_button)
        _button->OnClick().Subscribe(*this, [this](const Engine::Reactive::Unit&) { Toggle(); });
    // F11 and Alt+Enter change "Fullscreen" behind the popup's back.
    GetRuntime().WatchChanges<bool>([this] { return IsOn(); }).Subscribe(*this, [this](bool on) {
        ShowState(on);
    });
}

bool SettingSwitch::IsOn() const {
    // A setting never written reads as off, and so does a switch without a key.
    return !_key.empty() && GetRuntime().Settings().GetInt(_key, 0) != 0;
}

void SettingSwitch::Toggle() {
    if (_key.empty()) return;
    // Any non-zero value counts as on, so a stored 2 flips to 0.
    const bool on = !IsOn();
    GetRuntime().Settings().SetInt(_key, on ? 1 : 0);
    ShowState(on);
}

void SettingSwitch::ShowState(bool on) {
    if (_label) _label->SetKey(on ? _onKey : _offKey);
}

void SettingSwitch::Describe(Engine::Fields& f) {
    f("_key", _key)("_button", _button)("_label", _label)("_onKey", _onKey)("_offKey", _offKey);
}

}  // namespace Core::UI
