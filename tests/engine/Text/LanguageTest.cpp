// The string tables: plurals and placeholders, which language is spoken, a change followed
// live, and bad tables named with their field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Core/Log.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/EngineRegistration.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/Text/Language.h"
#include "engine/Text/StringTable.h"
#include "engine/UI/TextLabel.h"
#include "support/engine/EngineRuntime.h"
#include "support/engine/TempDir.h"

namespace {

using Engine::Text::Language;
using Engine::Text::StringTable;

// The order matters: the message for an unknown --lang lists the codes as they stand here, (en,
// de, fr, ru).
const char* kList =
    R"({"languages":[{"code":"en","name":"English"},{"code":"de","name":"Deutsch"},)"
    R"({"code":"fr","name":"Français"},{"code":"ru","name":"Русский"}]})";

// A table FromJson refuses marks the test failed with its problem but is still returned, so the
// checks after it run too. Text that is not JSON at all throws from parse instead.
StringTable Table(const std::string& code, const std::string& json) {
    StringTable table;
    std::string problem;
    EXPECT_TRUE(table.FromJson(code, nlohmann::json::parse(json), problem)) << problem;
    return table;
}

// Format reports a missing key through its result, so a wrong key fails here under its own name,
// apart from any mismatch in the text.
std::string Say(const StringTable& table, const std::string& key, Engine::Text::TextArgs args) {
    std::string out;
    EXPECT_TRUE(table.Format(key, args, out)) << key;
    return out;
}

TEST(LanguageTest, PluralsFollowEachLanguagesRuleAndNumbersGoWhereTheTranslationPutsThem) {
    const auto ru = Table("ru", R"({"strings":{"levels":{"one":"{n} уровень","few":"{n} уровня",)"
                                R"("many":"{n} уровней","other":"{n} уровня"}}})");
    const auto fr =
        Table("fr", R"({"strings":{"levels":{"one":"{n} niveau","other":"{n} niveaux"}}})");
    // "of" puts count before n, against the order the arguments are passed in, and names {odd},
    // which no argument fills.
    const auto en = Table("en", R"({"strings":{"levels":{"one":"{n} level","other":"{n} levels"},)"
                                R"("of":"{count}: {n} of {count} {odd}"}})");
    struct Case {
        const StringTable& table;
        std::string n, expected;
    };
    // Russian goes by the last digits with the teens apart: 21 takes "one" and 22 "few", but 11
    // and 14 take "many". French counts 0 as singular where English does not, and "x", being no
    // number, takes "other". The rows hold references, so the tables must outlive this list.
    const std::vector<Case> cases = {
        {ru, "1", "1 уровень"},   {ru, "2", "2 уровня"},    {ru, "5", "5 уровней"},
        {ru, "11", "11 уровней"}, {ru, "21", "21 уровень"}, {ru, "22", "22 уровня"},
        {ru, "14", "14 уровней"}, {fr, "0", "0 niveau"},    {fr, "1", "1 niveau"},
        {fr, "2", "2 niveaux"},   {en, "0", "0 levels"},    {en, "1", "1 level"},
        {en, "x", "x levels"},
    };
    for (const auto& c : cases) EXPECT_EQ(Say(c.table, "levels", {{"n", c.n}}), c.expected) << c.n;
    // Placeholders are filled by name, and one without an argument stays in the text as written.
    EXPECT_EQ(Say(en, "of", {{"n", "2"}, {"count", "5"}}), "5: 2 of 5 {odd}");
    std::string out;
    EXPECT_FALSE(en.Format("nothing", {}, out));
}

// An empty lang leaves the argument out altogether, while an empty saved or system value is still
// passed on as an empty string. The system value is a comma-separated list in order of preference.
struct Choice {
    std::string lang, saved, system, expected;
};

class LanguageChoiceTest : public ::testing::TestWithParam<Choice> {};

TEST_P(LanguageChoiceTest, TheCommandLineThenTheSavedThenTheSystemsThenEnglish) {
    TestSupport::TempDir content, data;
    content.Write("Data/Languages.json", kList);
    // Each language's single text is its own code, so the text looked up below shows which table
    // was really loaded, not just which code was reported.
    for (const char* code : {"en", "de", "fr", "ru"})
        content.Write(std::string("Strings/") + code + ".json",
                      std::string(R"({"strings":{"hi":")") + code + "\"}}");
    Engine::Log log;
    Engine::Storage::SettingsStore saved(log, data.Path());
    saved.SetString("Language", GetParam().saved);
    // The runtime is given the data folder and not this store, so the choice has to be on disk
    // before the runtime is built.
    saved.Flush();
    auto options = TestSupport::TestRuntimeOptions(data.Path(), content.Path(), 1);
    if (!GetParam().lang.empty()) options.arguments["lang"] = GetParam().lang;
    options.arguments["systemLanguages"] = GetParam().system;
    Engine::Runtime runtime(options);
    Engine::RegisterModules(runtime);
    auto* language = Language::Of(runtime);
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->Code(), GetParam().expected);
    EXPECT_EQ(language->Text("hi"), GetParam().expected);
}

// In "pt_BR,fr-CA.UTF-8,de" the game has no pt, so that entry is passed over; fr-CA.UTF-8 matches
// fr without its region and encoding, and wins over de by coming first. A saved "xx" and a system
// "C" name no language of the game, which leaves English.
INSTANTIATE_TEST_SUITE_P(Choices, LanguageChoiceTest,
                         ::testing::Values(Choice{"ru", "de", "fr_FR", "ru"},
                                           Choice{"", "de", "fr_FR", "de"},
                                           Choice{"", "", "pt_BR,fr-CA.UTF-8,de", "fr"},
                                           Choice{"", "xx", "C", "en"}, Choice{"", "", "", "en"}));

// The content folder of the tests below: English and German, German short of one text.
struct TwoLanguages {
    TestSupport::TempDir content;
    TwoLanguages() {
        content.Write("Data/Languages.json", kList);
        content.Write("Strings/en.json", R"({"strings":{"start":"START","level":"LEVEL {n}"}})");
        content.Write("Strings/de.json", R"({"strings":{"level":"LEVEL {n}"}})");
        // A table without any texts is still a valid one: Russian can be chosen, and each of its
        // lookups falls through to English.
        for (const char* code : {"fr", "ru"})
            content.Write(std::string("Strings/") + code + ".json", R"({"strings":{}})");
    }
};

TEST(LanguageTest, ASavedChoiceRelabelsWithinAFrameAndAMissingTextFallsBackToEnglish) {
    TwoLanguages texts;
    auto runtime = TestSupport::MakeEngineRuntime({}, texts.content.Path());
    Engine::UI::TextLabel& label =
        *runtime->CreateNode("Label")->AddComponent<Engine::UI::TextLabel>();
    // The label has its text as soon as the key is set; no step is needed for that.
    label.SetKey("level", {{"n", "7"}});
    EXPECT_EQ(label.Text(), "LEVEL 7");
    // Only the setting changes here. The step that follows must notice it and switch the language,
    // with nobody telling the label.
    runtime->Settings().SetString("Language", "ru");
    runtime->Step(1.0f / 60.0f);
    EXPECT_EQ(Language::Of(*runtime)->Code(), "ru");
    // Russian has no such text yet: the English one, not a key or a blank.
    EXPECT_EQ(label.Text(), "LEVEL 7");
    label.SetKey("start");
    EXPECT_EQ(label.Text(), "START");
    // With no English text either, the key itself is shown, and the log names the English file
    // although Russian is the current language.
    label.SetKey("nothing");
    EXPECT_EQ(label.Text(), "nothing");
    EXPECT_EQ(runtime->GetLog().Count("Strings/en.json: strings.nothing: no such text"), 1);
}

// An empty file leaves the good tables as they are, so that the fault lies in lang alone.
struct BadTable {
    std::string file, text, lang, line;
};

class BadTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTableTest, EndsTheRunNamingTheFileAndTheField) {
    TwoLanguages texts;
    // This replaces one of the good files just written, so the row's fault is the only one in the
    // folder.
    if (!GetParam().file.empty()) texts.content.Write(GetParam().file, GetParam().text);
    auto options = TestSupport::TestRuntimeOptions({}, texts.content.Path(), 1);
    options.arguments["lang"] = GetParam().lang;
    Engine::Runtime runtime(options);
    Engine::RegisterModules(runtime);
    // A bad table does not throw out of RegisterModules: the runtime is marked as failed and the
    // reason is in its log.
    EXPECT_TRUE(runtime.Failed());
    EXPECT_EQ(runtime.GetLog().Count(GetParam().line), 1) << GetParam().line;
}

// A plural object needs "other", so {"one"} alone is refused, and an unknown form such as "lots"
// is named down to its own field. The last row differs from a saved "xx", which quietly gives
// English: asked for on the command line, an unknown language ends the run.
INSTANTIATE_TEST_SUITE_P(
    Tables, BadTableTest,
    ::testing::Values(
        BadTable{"Strings/de.json", R"({"strings":{"level":{"one":"EIN LEVEL"}}})", "de",
                 "Strings/de.json: strings.level: expected a string or an object of plural forms"},
        BadTable{"Strings/de.json", R"({"strings":{"level":{"other":"X","lots":"Y"}}})", "de",
                 "Strings/de.json: strings.level.lots: expected a text for one of"},
        BadTable{"Strings/en.json", R"({"strings":[]})", "",
                 "Strings/en.json: strings: expected an object of texts by key"},
        BadTable{"Strings/en.json", "{", "", "Strings/en.json: is not valid JSON"},
        BadTable{"Data/Languages.json", R"({"languages":[{"code":"en"}]})", "",
                 "Data/Languages.json: languages[0]: expected"},
        BadTable{"Data/Languages.json", R"({"languages":3})", "",
                 "Data/Languages.json: languages: expected a list"},
        BadTable{"Data/Languages.json", R"({"languages":[{"code":"en","name":1}]})", "",
                 "Data/Languages.json: languages[0]: expected"},
        BadTable{"Data/Languages.json", R"({"languages":[)", "",
                 "Data/Languages.json: is not valid JSON"},
        BadTable{"", "", "xx", "--lang xx: not a language of the game (en, de, fr, ru)"}));

}  // namespace
