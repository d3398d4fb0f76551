#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Text {

// Values put into a text by name: {"n", "3"} fills "{n}". A numeric "n" also picks the plural.
using TextArgs = std::vector<std::pair<std::string, std::string>>;

// One language's texts by key, as a translator writes them in Strings/<code>.json:
//   {"strings":{"main.start":"START","main.level":"LEVEL {n}",
//               "finale.levels":{"one":"{n} LEVEL WON","other":"ALL {n} LEVELS WON"}}}
// A text is a string, or an object of plural forms chosen by "n" under the language's rule
// ("one", "few", "many", "other"; "other" always there; "zero", when given, for 0 exactly).
// Numbers and names go where the translation puts them, never glued on in code.
class StringTable {
public:
    // False with `problem` naming the field ("strings.main.level: expected a string or ...").
    bool FromJson(const std::string& code, const nlohmann::json& doc, std::string& problem);

    bool Has(const std::string& key) const { return _texts.count(key) != 0; }
    // The text for `key` with `args` put in; false when the key is not in the table.
    bool Format(const std::string& key, const TextArgs& args, std::string& out) const;
    std::vector<std::string> Keys() const;
    // Every text of every form, for checks that the fonts draw them all.
    std::vector<std::string> AllTexts() const;

    // The plural form of `n` in the language `code` (CLDR's cardinal rules, integers).
    static const char* PluralForm(const std::string& code, long long n);

private:
    static std::string Fill(const std::string& text, const TextArgs& args);

    std::string _code;
    std::map<std::string, std::map<std::string, std::string>> _texts;  // key -> form -> text
};

}  // namespace Engine::Text
