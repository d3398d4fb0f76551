/*
 * Holds one language's texts, each as a set of plural forms, and turns a key with arguments into
 * finished text. FromJson stores a plain string as the single form "other" and insists on "other"
 * in every object, which is why Format can start from that form without checking that it exists.
 * Format then picks a form by the argument "n", and Fill puts in the arguments.
 */
#include "engine/Text/StringTable.h"

#include <charconv>

namespace Engine::Text {

namespace {
const char* const kForms[] = {"zero", "one", "two", "few", "many", "other"};

bool KnownForm(const std::string& form) {
    for (const char* f : kForms)
        if (form == f) return true;
    return false;
}

bool NumberOf(const TextArgs& args, long long& n) {
    for (const auto& [name, value] : args) {
        if (name != "n") continue;
        const char* end = value.data() + value.size();
        // The whole value has to be an integer: "12" passes, while "3.5" stops at the dot and is
        // refused, leaving Format with "other".
        auto [ptr, ec] = std::from_chars(value.data(), end, n);
        return ec == std::errc() && ptr == end;
    }
    return false;
}
}  // namespace

bool StringTable::FromJson(const std::string& code, const nlohmann::json& doc,
                           std::string& problem) {
    _code = code;
    _texts.clear();
    if (!doc.is_object() || !doc.contains("strings") || !doc["strings"].is_object()) {
        problem = "strings: expected an object of texts by key";
        return false;
    }
    for (const auto& [key, value] : doc["strings"].items()) {
        const std::string field = "strings." + key;
        if (value.is_string()) {
            _texts[key]["other"] = value.get<std::string>();
            continue;
        }
        if (!value.is_object() || !value.contains("other")) {
            problem = field + ": expected a string or an object of plural forms with \"other\"";
            return false;
        }
        for (const auto& [form, text] : value.items()) {
            if (!KnownForm(form) || !text.is_string()) {
                problem = field + "." + form +
                          ": expected a text for one of zero, one, two, few, many, other";
                return false;
            }
            _texts[key][form] = text.get<std::string>();
        }
    }
    return true;
}

const char* StringTable::PluralForm(const std::string& code, long long n) {
    const long long a = n < 0 ? -n : n;
    if (code == "ru") {
        // 21 is "one" but 11 is not; 22 to 24 are "few", but 12 to 14 fall through to "many", as
        // do 5 and 111.
        if (a % 10 == 1 && a % 100 != 11) return "one";
        if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return "few";
        return "many";
    }
    if (code == "fr") return a <= 1 ? "one" : "other";
    return a == 1 ? "one" : "other";
}

std::string StringTable::Fill(const std::string& text, const TextArgs& args) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A brace that opens no known argument name is copied as it stands and the scan goes on
        // one character later, so "{{n}" with n = 3 becomes "{3".
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string::npos;
        const TextArgs::value_type* arg = nullptr;
        if (close != std::string::npos)
            for (const auto& a : args)
                if (text.compare(i + 1, close - i - 1, a.first) == 0 &&
                    a.first.size() == close - i - 1)
                    arg = &a;
        if (!arg) {
            out += text[i];
            continue;
        }
        out += arg->second;
        // Moves to the closing brace in the source text; the value just added is not scanned, so
        // braces in it stay literal.
        i = close;
    }
    return out;
}

bool StringTable::Format(const std::string& key, const TextArgs& args, std::string& out) const {
    auto it = _texts.find(key);
    if (it == _texts.end()) return false;
    const auto& forms = it->second;
    auto chosen = forms.find("other");
    long long n = 0;
    if (forms.size() > 1 && NumberOf(args, n)) {
        // A text of its own for zero wins, then the language's form: Russian 0 without "zero"
        // takes "many", and if that is absent too, "other" stays.
        auto exact = forms.find(n == 0 ? "zero" : PluralForm(_code, n));
        if (exact == forms.end()) exact = forms.find(PluralForm(_code, n));
        if (exact != forms.end()) chosen = exact;
    }
    out = Fill(chosen->second, args);
    return true;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, forms] : _texts) keys.push_back(key);
    return keys;
}

std::vector<std::string> StringTable::AllTexts() const {
    std::vector<std::string> texts;
    for (const auto& [key, forms] : _texts)
        for (const auto& [form, text] : forms) texts.push_back(text);
    return texts;
}

}  // namespace Engine::Text
