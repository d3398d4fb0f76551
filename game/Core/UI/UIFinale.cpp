/*
 * Fills and opens the closing summary, then moves on to the next scene when its button is clicked.
 * Show reads the totals at the moment it is called, so the labels do not follow later changes. The
 * popup node's active flag is the only record of being open, and Continue relies on it.
 */
#include "Core/UI/UIFinale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"

namespace Core::UI {

void UIFinale::Describe(Engine::Fields& f) {
    f("_popup", _popup)("_continue_btn", _continue_btn)("_levels_t", _levels_t)(
        "_coins_t", _coins_t)("_skins_t", _skins_t)("_time_t", _time_t);
}

void UIFinale::OnStart() {
    if (_continue_btn)
        _continue_btn->OnClick().Subscribe(*this,
                                           [this](const Engine::Reactive::Unit&) { Continue(); });
}

std::string UIFinale::FormatTime(double seconds) {
    // NaN, infinity and negative times become 0, and the cap of 3.6e9 seconds (a million hours)
    // keeps the integer cast in range. Fractions are cut off: 3723.9 becomes 3723, shown as
    // 1:02:03.
    const long long total = std::isfinite(seconds) && seconds > 0.0
                                ? static_cast<long long>(std::min(seconds, 3.6e9))
                                : 0;
    char text[48];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60,
                      total % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", total / 60, total % 60);
    return text;
}

bool UIFinale::IsShown() const {
    return _popup && _popup->ActiveSelf();
}

void UIFinale::Show() {
    auto* data = Managament::DataController(GetRuntime()).GetData();
    // Without data or a popup nothing opens, so IsShown stays false after the call and a caller
    // can tell.
    if (!data || !_popup) return;
    auto& skins = data->SkinManager();
    auto set = [](Engine::Ref<Engine::UI::TextLabel>& label, std::string text) {
        if (label) label->SetText(std::move(text));
    };
    if (_levels_t) _levels_t->SetKey("finale.levels", {{"n", std::to_string(data->LastLevel())}});
    set(_coins_t, std::to_string(data->LevelManager().Money.Value()));
    if (_skins_t)
        _skins_t->SetKey("finale.skinCount", {{"n", std::to_string(skins.UnlockedIds().size())},
                                              {"count", std::to_string(skins.SkinCount())}});
    set(_time_t, FormatTime(data->PlayTime()));
    // Activated last, once the labels hold their new texts.
    _popup->SetActive(true);
}

void UIFinale::Continue() {
    // The popup closes before Next is called, so a second click finds it hidden and cannot skip
    // another level.
    if (!IsShown()) return;
    _popup->SetActive(false);
    if (auto* data = Managament::DataController(GetRuntime()).GetData())
        data->SceneController().Next();
}

}  // namespace Core::UI
