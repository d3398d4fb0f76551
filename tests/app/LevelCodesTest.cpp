#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "app/Levels/IndentedJson.h"
#include "app/Levels/LevelBuilder.h"
#include "app/Levels/ShareCode.h"
#include "support/AppRun.h"
#include "support/engine/TempDir.h"

namespace {

using PlanJson = App::Levels::LevelBuilder::Json;
using App::Levels::ShareCode;

const std::string kLevelFixtures = std::string(SCRAPDASH_FIXTURES_DIR) + "/levels/";

App::Levels::LevelBuilder CatalogueBuilder() {
    std::map<std::string, int> parts;
    std::string error;
    EXPECT_TRUE(App::Levels::LevelBuilder::ReadCatalogue(SCRAPDASH_CONTENT_DIR, parts, error))
        << error;
    return App::Levels::LevelBuilder(std::move(parts));
}

std::string CodeOf(const std::string& planText) {
    const auto builder = CatalogueBuilder();
    std::string code, error;
    EXPECT_TRUE(ShareCode::Encode(PlanJson::parse(planText), builder, code, error)) << error;
    return code;
}

size_t Lines(const std::string& text) {
    size_t n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// Plans in their written form go into a code and come back the same to the byte: whole and
// tenth places, coins of the plan and of an item, every look's name, a title with an accent.
TEST(LevelCodesTest, APlanRoundTripsThroughItsCodeByteForByte) {
    const auto builder = CatalogueBuilder();
    const char* plans[] = {
        "{\n \"title\": \"Five in a row\",\n \"look\": \"Desert\",\n \"finish\": 200,\n"
        " \"course\": [\n  {\"kind\": \"Pickup\", \"at\": 20, \"part\": \"Wheel\"},\n"
        "  {\"kind\": \"Sand\", \"at\": 50},\n  {\"kind\": \"Fall\", \"at\": 110}\n ]\n}\n",
        "{\n \"title\": \"Caf\\u00e9 run\",\n \"look\": \"Snow\",\n \"finish\": 612.5,\n"
        " \"money\": 15,\n \"course\": [\n  {\"kind\": \"Enemy\", \"at\": 30.5},\n"
        "  {\"kind\": \"Pickup\", \"at\": 40, \"part\": \"FarAttack\"},\n"
        "  {\"kind\": \"Barrier\", \"at\": 90, \"money\": 0},\n"
        "  {\"kind\": \"Rock\", \"at\": 608.5, \"money\": 10000}\n ]\n}\n",
        "{\n \"title\": \"\",\n \"look\": \"Meadow\",\n \"finish\": 20,\n \"course\": []\n}\n",
    };
    for (const char* text : plans) {
        const std::string code = CodeOf(text);
        EXPECT_TRUE(std::regex_match(code, std::regex("[A-Za-z0-9_-]+"))) << code;
        PlanJson back;
        std::string error;
        ASSERT_TRUE(ShareCode::Decode(code, builder, back, error)) << error;
        EXPECT_EQ(App::Levels::IndentedJson::Plan(back), text);
    }
}

// The bounds every plan keeps, whoever wrote it: each broken one is one line naming the entry.
TEST(LevelCodesTest, APlanOutsideItsBoundsIsOneLineNamingTheEntry) {
    const auto builder = CatalogueBuilder();
    std::string many = "[";
    for (int i = 0; i < 501; ++i)
        many += std::string(i ? "," : "") + R"({"kind": "Sand", "at": 10})";
    const std::pair<std::string, const char*> cases[] = {
        {R"({"finish": 10})", "plan: 'finish' must be a number from 20 to 5000"},
        {R"({"finish": 200, "course": [{"kind": "Sand", "at": 198}]})",
         "plan, course[0]: 'at' must be a number from 5 to 196"},
        {R"({"finish": 200, "course": [{"kind": "Sand", "at": 50}, {"kind": "Fire", "at": 40}]})",
         "plan, course[1]: 'at' 40 comes before the item above it (50); keep the course in order"},
        {R"({"finish": 200, "course": [{"kind": "Lava", "at": 50}]})",
         "plan, course[0]: 'kind' must be one of Sand, Fire, Rock, Barrier, Fall, Enemy, Pickup"},
        {R"({"finish": 200, "course": [{"kind": "Pickup", "at": 50, "height": 9, "part": "Wheel"}]})",
         "plan, course[0]: 'height' must be a number from 0.5 to 6"},
        {R"({"finish": 200, "title": "A title that runs on for more than forty chars"})",
         "plan: 'title' must be text of at most 40 characters, none a control"},
        {R"({"finish": 200, "title": "two\u0007bells"})",
         "plan: 'title' must be text of at most 40 characters, none a control"},
        {R"({"finish": 200, "tutorial": "yes"})", "plan: 'tutorial' must be true or false"},
        {R"({"finish": 200, "course": )" + many + "]}",
         "plan: 'course' must be a list of at most 500 items"},
    };
    for (const auto& [text, line] : cases) {
        std::string error;
        EXPECT_FALSE(builder.Check(PlanJson::parse(text), "plan", error)) << text;
        EXPECT_EQ(error, line);
    }
    std::string error;
    EXPECT_TRUE(builder.Check(PlanJson::parse(R"({"finish": 200})"), "plan", error)) << error;
}

// Each damaged code is one line on the error stream and exit code 2, never a crash or a hang.
TEST(LevelCodesTest, ADamagedCodeIsOneLineAndExitCodeTwo) {
    const std::string good =
        CodeOf(TestSupport::TempDir::ReadFile(kLevelFixtures + "five-items.json"));
    std::string body, error;
    ASSERT_TRUE(ShareCode::Open(good, body, error)) << error;
    std::string changed = good;
    changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        std::string code;
        const char* says;
    };
    const Case cases[] = {
        {good.substr(0, good.size() - 3), "cut short"},
        {good.substr(0, good.size() - 1), "cut short"},
        {good.substr(0, 9), "cut short"},
        {changed, "its check does not match"},
        {ShareCode::Seal(std::string(1, '\x02') + body.substr(1)),
         "from a newer game (level code version 2)"},
        {std::string(5000, 'A'), "too long (5000 characters"},
        {"not*base64!", "neither a level file nor a level code"},
        {ShareCode::Seal(std::string("\x01\x09\x07\xd0\x00\x0a\x00\x00", 8)), "look or item count"},
        {ShareCode::Seal(body + "\x05"), "do not fit its length"},
    };
    for (const Case& c : cases) {
        const auto r = TestSupport::RunApp({"--verify-level", c.code});
        EXPECT_EQ(r.code, 2) << c.says;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// Every cut of a code and every one-character change of it is refused with a reason (the
// check catches them; a code's last character has no spare bits), and decoding never reads
// past what it was given.
TEST(LevelCodesTest, EveryCutAndEveryChangedCharacterIsRefused) {
    const auto builder = CatalogueBuilder();
    const std::string good =
        CodeOf(TestSupport::TempDir::ReadFile(kLevelFixtures + "five-items.json"));
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    PlanJson plan;
    std::string error;
    for (size_t n = 0; n < good.size(); ++n) {
        EXPECT_FALSE(ShareCode::Decode(good.substr(0, n), builder, plan, error)) << n;
        EXPECT_FALSE(error.empty());
    }
    for (size_t i = 0; i < good.size(); ++i)
        for (char c : alphabet) {
            if (c == good[i]) continue;
            std::string changed = good;
            changed[i] = c;
            error.clear();
            EXPECT_FALSE(ShareCode::Decode(changed, builder, plan, error)) << changed;
            EXPECT_FALSE(error.empty());
        }
}

// The verdict line of a winnable plan (by file and by its code), of one with a gap and no
// crate that crosses it, and of a bad file.
TEST(LevelCodesTest, VerifyLevelSaysWhetherALevelIsWinnableFromTheBodyAlone) {
    TestSupport::TempDir dir("level-verify");
    dir.Write("bad.json", R"({"finish": 200, "look": "Moon"})");
    const std::string five = kLevelFixtures + "five-items.json";
    const std::string winnable =
        "Level \"Five in a row\": winnable from the body alone (2 parts, 2 moves)\n";
    struct Case {
        std::string arg;
        int code;
        std::string out, err;
    };
    const Case cases[] = {
        {five, 0, winnable, ""},
        {CodeOf(TestSupport::TempDir::ReadFile(five)), 0, winnable, ""},
        {kLevelFixtures + "gap-no-crate.json", 1,
         "Level \"No way over\": not winnable from the body alone: no part clears the gap at 110 "
         "before the finish\n",
         ""},
        {(dir / "bad.json").string(), 2, "",
         "scrapdash: " + (dir / "bad.json").string() +
             ": 'look' must be one of Meadow, Desert, Quarry, Dusk, Snow\n"},
    };
    for (const Case& c : cases) {
        const auto r = TestSupport::RunApp({"--verify-level", c.arg});
        EXPECT_EQ(r.code, c.code) << c.arg;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    const auto refused =
        TestSupport::RunApp({"--level-code", kLevelFixtures + "gap-no-crate.json"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.out.find("not winnable"), std::string::npos);
}

// A shared level plays by its code from the solver's plan and is won; the campaign's saved
// progress in the data folder is never touched.
TEST(LevelCodesTest, APlayedCodeIsWonAndLeavesTheCampaignsProgressAlone) {
    TestSupport::TempDir plan("level-play-plan"), data("level-play-data");
    const std::string five = kLevelFixtures + "five-items.json";
    ASSERT_EQ(
        TestSupport::RunApp({"--verify-level", five, "--plan-out", plan.Path().string()}).code, 0);
    data.Write("settings.json", R"({"ints": {"Level": 7}})");
    const auto r = TestSupport::RunApp(
        {"--play-level", CodeOf(TestSupport::TempDir::ReadFile(five)), "--headless", "--data-dir",
         data.Path().string(), "--script", (plan / "level.txt").string()});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(data.Read("settings.json"), R"({"ints": {"Level": 7}})");
}

// The day's level is drawn from the date alone: the same plan and code on every run and
// every build (pinned here, so a build that draws another fails), winnable in three moves
// or more. A change to the game that the solver's proof sees may move a day on to its next
// candidate: pin the new code then.
TEST(LevelCodesTest, TheDailyLevelOfAFixedDateIsAlwaysTheSame) {
    const std::pair<const char*, const char*> days[] = {
        {"2027-01-04",
         "AQEHngAKEERhaWx5IDIwMjctMDEtMDQIBgCWDQABkAYCWAgCAyAGA7YMBAR-BgVGCAIGcrXzaJo"},
        {"2027-02-28", "AQIF3AAKEERhaWx5IDIwMjctMDItMjgGBgCWBwEBXgYB9AAAAyAGA7YFAwTiq1vp_w"},
        {"2028-02-29",
         "AQQHngAKEERhaWx5IDIwMjgtMDItMjkIBgCWCwQBwgYCWAAAA4QGBBoHAQUUBgXcDAQGpCHNvmw"}};
    for (const auto& [date, code] : days) {
        const auto r = TestSupport::RunApp({"--daily", date, "--print-level"});
        ASSERT_EQ(r.code, 0) << r.err;
        const size_t at = r.out.rfind("Code: ");
        ASSERT_NE(at, std::string::npos) << r.out;
        EXPECT_EQ(r.out.substr(at + 6), std::string(code) + "\n") << date;
        const auto verified =
            TestSupport::RunApp({"--verify-level", r.out.substr(at + 6, r.out.size() - at - 7)});
        EXPECT_EQ(verified.code, 0) << verified.out;
        std::smatch moves;
        ASSERT_TRUE(std::regex_search(verified.out, moves, std::regex(R"(, (\d+) moves\))")));
        EXPECT_GE(std::stoi(moves[1]), 3) << verified.out;
    }
    const auto bad = TestSupport::RunApp({"--daily", "2027-02-30", "--print-level"});
    EXPECT_EQ(bad.code, 2);
    EXPECT_EQ(bad.err,
              "scrapdash: --daily: the day must be a date from 2000-01-01 to 2999-12-31 "
              "written YYYY-MM-DD\n");
}

}  // namespace
