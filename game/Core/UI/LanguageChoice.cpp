#include "Core/UI/LanguageChoice.h"

#include <algorithm>

#include "engine/Core/Fields.h"
#include "engine/Core/Json.h"
#include "engine/Core/JsonReader.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Core::UI {

namespace {
constexpr const char* kKey = "Language";
}

std::vector<LanguageChoice::Language> LanguageChoice::Read(const std::filesystem::path& contentDir,
                                                           std::string& problem) {
    const std::filesystem::path file = contentDir / kFile;
    std::string text;
    Engine::Json json;
    if (!Engine::JsonReader::ReadFile(file, text, problem) ||
        !Engine::JsonReader::Parse(text, json, problem)) {
        problem = file.string() + ": " + problem;
        return {};
    }
    const auto list = json.find("languages");
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        problem = file.string() + ": \"languages\": expected a list";
        return {};
    }
    std::vector<Language> out;
    for (size_t i = 0; i < list->size(); ++i) {
        const Engine::Json& entry = (*list)[i];
        const std::string at = file.string() + ": \"languages\"[" + std::to_string(i) + "]";
        if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string() ||
            entry["code"].get<std::string>().empty()) {
            problem = at + ".code: expected a language code";
            return {};
        }
        if (!entry.contains("name") || !entry["name"].is_string()) {
            problem = at + ".name: expected the language's name";
            return {};
        }
        out.push_back({entry["code"].get<std::string>(), entry["name"].get<std::string>()});
    }
    return out;
}

void LanguageChoice::OnStart() {
    std::string problem;
    _languages = Read(GetRuntime().Options().contentDir, problem);
    // The row still offers the system's language; the log names the file and the field.
    if (!problem.empty()) GetRuntime().GetLog().Error(problem);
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
    const std::string code = GetRuntime().Settings().GetString(kKey);
    const auto at = std::find_if(_languages.begin(), _languages.end(),
                                 [&](const Language& l) { return l.code == code; });
    const int n = static_cast<int>(_languages.size()) + 1;
    const int index = at == _languages.end() ? 0 : static_cast<int>(at - _languages.begin()) + 1;
    const int next = ((index + step) % n + n) % n;
    const std::string chosen = next == 0 ? std::string() : _languages[next - 1].code;
    GetRuntime().Settings().SetString(kKey, chosen);
    Show(chosen);
}

void LanguageChoice::Show(const std::string& code) {
    if (!_label) return;
    const auto at = std::find_if(_languages.begin(), _languages.end(),
                                 [&](const Language& l) { return l.code == code; });
    _label->SetText(at == _languages.end() ? _systemText : at->name);
}

void LanguageChoice::Describe(Engine::Fields& f) {
    f("_prev_btn", _prev_btn)("_next_btn", _next_btn)("_label", _label)("_systemText", _systemText);
}

}  // namespace Core::UI
