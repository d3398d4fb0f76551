/*
 * Lets the player step through the languages with two buttons and shows the choice on a label. The
 * stored code is the only state: each step finds its place from the setting, writes the new code
 * back and updates the label. A watch on the same setting refreshes the label for changes made
 * elsewhere.
 */
#include "Core/UI/LanguageChoice.h"

#include <algorithm>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

namespace {
constexpr const char* kKey = Engine::Text::Language::kSettingsKey;
}

const std::vector<Engine::Text::Language::Entry>& LanguageChoice::Languages() const {
    // Static because a reference is returned; a local vector would be gone by the time the caller
    // reads it.
    static const std::vector<Engine::Text::Language::Entry> none;
    const auto* language = Engine::Text::Language::Of(GetRuntime());
    return language ? language->Languages() : none;
}

void LanguageChoice::OnStart() {
    auto click = [this](Engine::UI::Button* button, int step) {
        if (!button) return;
        button->OnClick().Subscribe(*this,
                                    [this, step](const Engine::Reactive::Unit&) { Step(step); });
    };
    click(_prev_btn.Get(), -1);
    click(_next_btn.Get(), +1);
    GetRuntime()
        .WatchChanges<std::string>([this] { return GetRuntime().Settings().GetString(kKey); })
        .Subscribe(*this, [this](const std::string& code) { Show(code); });
}

void LanguageChoice::Step(int step) {
    // Place 0 is the system's choice, then the table's languages.
    const auto& languages = Languages();
    const std::string code = GetRuntime().Settings().GetString(kKey);
    const auto at = std::find_if(languages.begin(), languages.end(),
                                 [&](const auto& l) { return l.code == code; });
    const int n = static_cast<int>(languages.size()) + 1;
    // A stored code the table does not have counts as place 0, so stepping starts from the
    // system's choice.
    const int index = at == languages.end() ? 0 : static_cast<int>(at - languages.begin()) + 1;
    // The remainder of a negative number is negative in C++, hence the added n. With two languages
    // n is 3: back from 0 gives 2, forward from 2 gives 0.
    const int next = ((index + step) % n + n) % n;
    // Place 0 has no table entry, so the index is one less; with an empty table n is 1 and the
    // table is not read.
    const std::string chosen = next == 0 ? std::string() : languages[next - 1].code;
    GetRuntime().Settings().SetString(kKey, chosen);
    Show(chosen);
}

void LanguageChoice::Show(const std::string& code) {
    if (!_label) return;
    const auto& languages = Languages();
    const auto at = std::find_if(languages.begin(), languages.end(),
                                 [&](const auto& l) { return l.code == code; });
    // An unknown code shows the system text, matching the place Step gives it.
    if (at == languages.end())
        _label->SetKey(_systemKey);
    else
        _label->SetKey(_nameKey, {{"name", at->name}});
}

void LanguageChoice::Describe(Engine::Fields& f) {
    f("_prev_btn", _prev_btn)("_next_btn", _next_btn)("_label", _label)("_systemKey", _systemKey)(
        "_nameKey", _nameKey);
}

}  // namespace Core::UI
