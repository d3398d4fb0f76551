#include "Core/UI/SaveToast.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

void SaveToast::Describe(Engine::Fields& f) {
    f("_panel", _panel)("_seconds", _seconds);
}

void SaveToast::OnEnable() {
    // Asked now, not at boot: a disk can fill or a folder go read-only during a level.
    if (GetRuntime().Settings().CheckSaving()) {
        Hide();
        return;
    }
    if (_panel) _panel->SetActive(true);
    GetRuntime().Timer(_seconds).Subscribe({*this, _pending},
                                           [this](const Engine::Reactive::Unit&) { Hide(); });
}

void SaveToast::OnDisable() {
    _pending.Clear();
    Hide();
}

void SaveToast::Hide() {
    if (_panel) _panel->SetActive(false);
}

}  // namespace Core::UI
