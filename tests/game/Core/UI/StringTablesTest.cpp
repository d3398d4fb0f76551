// The shipped string tables: every language says every text, with the same placeholders as
// English, every key the content names is there, and the fonts draw every letter of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Core/Runtime.h"
#include "engine/Text/Language.h"
#include "engine/Text/StringTable.h"
#include "engine/UI/Fonts.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Text::Language;

// With exceptions turned off in the parser, a file that is missing or is not JSON gives a
// discarded value, which is neither an object nor an array, so a walk over it finds nothing.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Collects the names without their braces, lower-case letters only. Being a set, it ignores order
// and repeats: "{n} of {count}" and "{count}: {n}" give the same result, so a translation may
// reorder its words.
std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
    static const std::regex kName(R"(\{([a-z]+)\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), kName);
         it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// A text is either one string or an object of several forms. The names of all forms are joined, so
// a form may leave a placeholder out as long as another has it: "one coin" beside "{n} coins"
// still gives n.
std::set<std::string> PlaceholdersOf(const nlohmann::json& text) {
    if (text.is_string()) return Placeholders(text.get<std::string>());
    std::set<std::string> names;
    for (const auto& [form, value] : text.items())
        for (const auto& n : Placeholders(value.get<std::string>())) names.insert(n);
    return names;
}

const std::filesystem::path kContent = TestSupport::SourceContentDir();

TEST(StringTablesTest, EveryLanguageSaysEveryTextWithEnglishsPlaceholders) {
    auto runtime = TestSupport::MakeRuntime();
    auto* language = Language::Of(*runtime);
    ASSERT_NE(language, nullptr);
    ASSERT_EQ(language->Languages().size(), 5u);
    const auto english = ReadJson(kContent / "Strings/en.json")["strings"];
    for (const auto& entry : language->Languages()) {
        ASSERT_TRUE(language->Speak(entry.code)) << entry.code;
        const auto table = ReadJson(kContent / ("Strings/" + entry.code + ".json"))["strings"];
        for (const auto& [key, text] : english.items()) {
            // Has to stop the test, because the next line indexes a const table, which
            // nlohmann-json allows only for a key that is there.
            ASSERT_TRUE(table.contains(key)) << entry.code << ": " << key;
            EXPECT_EQ(PlaceholdersOf(table[key]), PlaceholdersOf(text))
                << entry.code << ": " << key;
        }
        // Every English key has been found by now, so an equal size proves that there are no
        // further ones.
        EXPECT_EQ(table.size(), english.size()) << entry.code << " has texts English has not";
    }
    EXPECT_FALSE(runtime->Failed());
}

TEST(StringTablesTest, EveryKeyTheContentNamesIsInTheTable) {
    const auto english = ReadJson(kContent / "Strings/en.json")["strings"];
    int named = 0;
    // A std::function rather than auto, since the lambda calls itself by this name.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& j, const std::string& file) {
            if (j.is_object()) {
                // A field of one of these names counts only when it holds a string; other values
                // are passed over.
                for (const char* field : {"key", "_onKey", "_offKey"})
                    if (j.contains(field) && j[field].is_string()) {
                        ++named;
                        EXPECT_TRUE(english.contains(j[field].get<std::string>()))
                            << file << ": " << j[field];
                    }
            }
            // Covers objects and arrays alike, iterating over an object's values, so keys are
            // found at any depth.
            if (j.is_structured())
                for (const auto& child : j) walk(child, file);
        };
    // The tables themselves are left out: they define the texts, while this walk looks for the
    // places that name them.
    for (const auto& e : std::filesystem::recursive_directory_iterator(kContent))
        if (e.path().extension() == ".json" && e.path().parent_path().filename() != "Strings")
            walk(ReadJson(e.path()), e.path().string());
    // A floor under the count, so that a renamed field cannot leave the test passing with little
    // or nothing checked.
    EXPECT_GT(named, 40);
}

TEST(StringTablesTest, TheFontsDrawEveryLetterOfEveryLanguage) {
    Engine::Log log;
    Engine::UI::Fonts fonts(log, kContent);
    // Goes by the files in the folder rather than a list of languages, so a new table is checked
    // as soon as it is there.
    for (const auto& e : std::filesystem::directory_iterator(kContent / "Strings")) {
        Engine::Text::StringTable table;
        std::string problem;
        // The language code is the file's name without its extension, "de" for de.json.
        ASSERT_TRUE(table.FromJson(e.path().stem().string(), ReadJson(e.path()), problem))
            << problem;
        // Both weights are tried for each text, as a letter may be present in one and missing from
        // the other.
        for (const auto& text : table.AllTexts())
            for (bool bold : {true, false})
                EXPECT_TRUE(fonts.Missing(text, bold).empty()) << e.path() << ": " << text;
    }
    // The check itself sees a letter DejaVu lacks (a CJK ideograph).
    EXPECT_EQ(fonts.Missing("A\xE6\xBC\xA2", true), std::u32string(1, U'\u6F22'));
}

}  // namespace
