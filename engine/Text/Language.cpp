/*
 * Loads the list of languages and the English table, picks a language, and answers text lookups
 * from the spoken table with English behind it. The constructor ends in Speak, the one place that
 * swaps the table, sets the code and raises the revision. Poll goes back through Speak when the
 * saved setting has changed. A broken table is reported through Runtime::Fail, and Speak then
 * leaves the current language in place.
 */
#include "engine/Text/Language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

#include "engine/Core/JsonReader.h"
#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"

namespace Engine::Text {

namespace {
constexpr const char* kListFile = "Data/Languages.json";
// A table is a few kilobytes; this leaves translators room and keeps a stray file out.
constexpr size_t kMaxTableBytes = size_t{1} << 20;

std::string Argument(const Runtime& runtime, const char* name) {
    auto it = runtime.Options().arguments.find(name);
    return it == runtime.Options().arguments.end() ? std::string() : it->second;
}
}  // namespace

Language::Language(Runtime& runtime) : _runtime(runtime) {
    // A content folder made for a test of something else may have no texts at all.
    if (!std::filesystem::exists(runtime.Options().contentDir / kListFile)) {
        _languages.push_back({kFallback, "English"});
        _bare = true;
        return;
    }
    if (!LoadList() || !LoadTable(kFallback, _english)) return;
    const std::string asked = Argument(runtime, "lang");
    if (!asked.empty() && !Knows(asked)) {
        std::string codes;
        for (const auto& l : _languages) codes += (codes.empty() ? "" : ", ") + l.code;
        runtime.Fail("--lang " + asked + ": not a language of the game (" + codes + ")", 2);
        return;
    }
    // Set before Chosen, which reads it, and so that the first Poll does not take the value found
    // at start for a change.
    _lastSaved = runtime.Settings().GetString(kSettingsKey);
    Speak(Chosen());
}

Language* Language::Of(Runtime& runtime) {
    return runtime.Services().Find<Language>();
}

bool Language::LoadList() {
    const auto file = _runtime.Options().contentDir / kListFile;
    std::string text, problem;
    nlohmann::json doc;
    if (!JsonReader::ReadFile(file, text, problem, kMaxTableBytes) ||
        !JsonReader::Parse(text, doc, problem)) {
        _runtime.Fail(std::string(kListFile) + ": " + problem);
        return false;
    }
    // The list may be the document itself or its "languages" member; an object without that member
    // yields null and fails the array check below.
    const auto& list = doc.is_object() ? doc.value("languages", nlohmann::json()) : doc;
    if (!list.is_array() || list.empty()) {
        _runtime.Fail(std::string(kListFile) + ": languages: expected a list of languages");
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        if (!e.is_object() || !e.value("code", nlohmann::json()).is_string() ||
            !e.value("name", nlohmann::json()).is_string()) {
            _runtime.Fail(std::string(kListFile) + ": languages[" + std::to_string(i) +
                          "]: expected {\"code\": text, \"name\": text}");
            return false;
        }
        _languages.push_back({e["code"].get<std::string>(), e["name"].get<std::string>()});
    }
    // Chosen falls back to this code and Speak refuses codes not in the list, so a list without it
    // could leave nothing to speak.
    if (!Knows(kFallback)) {
        _runtime.Fail(std::string(kListFile) + ": languages: English (\"en\") is missing");
        return false;
    }
    return true;
}

bool Language::LoadTable(const std::string& code, StringTable& into) {
    const std::string name = "Strings/" + code + ".json";
    std::string text, problem;
    nlohmann::json doc;
    if (!JsonReader::ReadFile(_runtime.Options().contentDir / name, text, problem,
                              kMaxTableBytes) ||
        !JsonReader::Parse(text, doc, problem) || !into.FromJson(code, doc, problem)) {
        _runtime.Fail(name + ": " + problem);
        return false;
    }
    return true;
}

bool Language::Knows(const std::string& code) const {
    return std::any_of(_languages.begin(), _languages.end(),
                       [&](const Entry& e) { return e.code == code; });
}

std::string Language::Match(const std::vector<Entry>& languages, const std::string& locale) {
    std::string part;
    // "pt-BR" stops at the dash and gives "pt". Only the locale is lowercased, so a code in the
    // list must be lower case to match.
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const auto& e : languages)
        if (e.code == part) return e.code;
    return {};
}

std::string Language::Chosen() const {
    const std::string asked = Argument(_runtime, "lang");
    if (!asked.empty()) return asked;
    if (Knows(_lastSaved)) return _lastSaved;
    std::stringstream system(Argument(_runtime, "systemLanguages"));
    for (std::string locale; std::getline(system, locale, ',');)
        if (auto code = Match(_languages, locale); !code.empty()) return code;
    return kFallback;
}

bool Language::Speak(const std::string& code) {
    if (!Knows(code)) return false;
    // The revision is 1 only until the first successful Speak, and _code starts out as English.
    // Without the second test an English start would return here, unlogged and with the revision
    // not raised.
    if (code == _code && _revision > 1) return true;
    // Filled on the side, so a table that fails to load leaves the old one in use. For English it
    // stays empty, as those texts are in _english.
    StringTable table;
    if (code != kFallback && !LoadTable(code, table)) return false;
    _table = std::move(table);
    _code = code;
    ++_revision;
    _runtime.GetLog().Info("Language: " + code);
    return true;
}

void Language::Poll() {
    const std::string saved = _runtime.Settings().GetString(kSettingsKey);
    if (saved == _lastSaved) return;
    // Stored before speaking because Chosen reads it, and so that a choice that fails to load is
    // not tried again every frame.
    _lastSaved = saved;
    // An empty key gives the choice back to the system's language.
    Speak(Knows(saved) ? saved : Chosen());
}

std::string Language::Text(const std::string& key, const TextArgs& args) {
    std::string out;
    if (_code != kFallback && _table.Format(key, args, out)) return out;
    if (_english.Format(key, args, out)) return out;
    // insert reports true only when the key is new to the set, so a label that keeps asking logs
    // one line.
    if (!_bare && _missingSaid.insert(key).second)
        _runtime.GetLog().Error("Strings/en.json: strings." + key + ": no such text");
    return key;
}

}  // namespace Engine::Text
