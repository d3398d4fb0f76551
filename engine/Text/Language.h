#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Text/StringTable.h"

namespace Engine {
class Runtime;
}

namespace Engine::Text {

// The language the game speaks and its texts. The languages are the one table
// Data/Languages.json; each has Strings/<code>.json. The first of these that names one of
// them is spoken: --lang (the run's "lang" argument, not saved), the saved "Language" key, the
// system's preferred languages (the "systemLanguages" argument, "de_DE,en"), English. A change
// of the saved key is picked up once a frame (LanguageWatcher) and every label relabels.
class Language {
public:
    struct Entry {
        std::string code;
        std::string name;
    };
    static constexpr const char* kSettingsKey = "Language";
    static constexpr const char* kFallback = "en";

    explicit Language(Runtime& runtime);
    // Null in a runtime without the text module.
    static Language* Of(Runtime& runtime);

    const std::vector<Entry>& Languages() const { return _languages; }
    const std::string& Code() const { return _code; }
    // Bumped at each change of language, so a label knows when to look its text up again.
    uint64_t Revision() const { return _revision; }
    // The text for `key` in the spoken language, else in English, else the key itself (said
    // once in the log).
    std::string Text(const std::string& key, const TextArgs& args = {});
    // Speaks `code` now (not saved); false when it is not in the table.
    bool Speak(const std::string& code);
    // Reads the saved key and follows it when it changed since the last look.
    void Poll();

    // The table's code for a system locale ("de_DE.UTF-8", "pt-BR"): its language part, or ""
    // when that is not in `languages`.
    static std::string Match(const std::vector<Entry>& languages, const std::string& locale);
    bool Knows(const std::string& code) const;

private:
    bool LoadList();
    bool LoadTable(const std::string& code, StringTable& into);
    std::string Chosen() const;

    Runtime& _runtime;
    std::vector<Entry> _languages;
    std::string _code = kFallback;
    StringTable _english;
    StringTable _table;
    std::string _lastSaved;
    uint64_t _revision = 1;
    bool _bare = false;  // no texts in this content
    std::set<std::string> _missingSaid;
};

}  // namespace Engine::Text
