/*
 * Starts the app once per language, runs a script that dumps the main screen, and compares the
 * label texts with those expected. The dump is read from the run's output, line by line, so both
 * the wording and the order of the labels count. A last test gives an unknown code and expects a
 * refusal.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// --lang: the main screen in each language, and a code the game does not speak refused.
namespace {

using Json = nlohmann::json;

// The texts of the labels dumped by tests/scenarios/screens-languages.txt, in order.
std::vector<std::string> MainScreenTextsIn(const std::string& lang, int& code) {
    // A fresh folder for each call keeps one language's run from seeing what another saved.
    TestSupport::TempDir data;
    const auto r = TestSupport::RunApp(
        {"--headless", "--lang", lang, "--data-dir", data.Path().string(), "--script",
         std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/screens-languages.txt"});
    code = r.code;
    std::vector<std::string> texts;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        const Json j = Json::parse(line, nullptr, false);
        // Log lines that are not JSON are discarded values, and other JSON lines have no
        // "components"; both are passed over.
        if (j.is_discarded() || !j.contains("components")) continue;
        for (const auto& c : j["components"])
            if (c.value("type", "") == "TextLabel") texts.push_back(c.value("text", ""));
    }
    return texts;
}

struct LanguageCase {
    std::string lang;
    std::vector<std::string> texts;
};

class LanguagesTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LanguagesTest, TheMainScreenSpeaksTheChosenLanguage) {
    // Starts at a value other than 0, so the check below passes only on the code the run returned.
    int code = -1;
    EXPECT_EQ(MainScreenTextsIn(GetParam().lang, code), GetParam().texts);
    EXPECT_EQ(code, 0);
}

// The lambda names each case by its language, as in
// Languages/LanguagesTest.TheMainScreenSpeaksTheChosenLanguage/de, so the codes must be unique and
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(Languages, LanguagesTest,
                         ::testing::Values(LanguageCase{"en", {"START", "LEVEL 1", "SOUND ON"}},
                                           LanguageCase{"de", {"START", "LEVEL 1", "TON AN"}},
                                           LanguageCase{"es", {"EMPEZAR", "NIVEL 1", "SONIDO SÍ"}},
                                           LanguageCase{"fr", {"JOUER", "NIVEAU 1", "SON OUI"}},
                                           LanguageCase{"ru", {"СТАРТ", "УРОВЕНЬ 1", "ЗВУК ВКЛ"}}),
                         [](const auto& info) { return info.param.lang; });

TEST(LanguagesTest, ALanguageTheGameDoesNotSpeakEndsTheRunWithOneLine) {
    TestSupport::TempDir data;
    const auto r = TestSupport::RunApp(
        {"--headless", "--lang", "xx", "--frames", "3", "--data-dir", data.Path().string()});
    EXPECT_EQ(r.code, 2);
    // The message repeats the refused code and lists the accepted ones, so adding a language
    // changes this text too.
    EXPECT_NE(r.err.find("--lang xx: not a language of the game (en, de, es, fr, ru)"),
              std::string::npos)
        << r.err;
}

}  // namespace
