#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

// The campaign: every level won from the weakest state a player can reach it in (the body
// alone, no coins, the smallest tray), by the plan the solver writes, played through the
// scenario runner as a separate run; and the old lock of the third level, now open.
namespace {

using Json = nlohmann::json;

constexpr int kLevels = 30;

int SavedLevel(const TestSupport::TempDir& data) {
    return Json::parse(data.Read("settings.json"))["ints"]["Level"].get<int>();
}

// The solver's plan for one level, replayed from the saved progress written beside it.
class CampaignPlanTest : public ::testing::TestWithParam<int> {};

TEST_P(CampaignPlanTest, TheSolversPlanWinsTheLevelFromTheBodyAlone) {
    const int level = GetParam();
    TestSupport::TempDir plans("campaign-plans");
    const auto solved = TestSupport::RunApp(
        {"--solve", std::to_string(level), "--plan-out", plans.Path().string()});
    ASSERT_EQ(solved.code, 0) << solved.out << solved.err;
    EXPECT_TRUE(std::regex_search(
        solved.out,
        std::regex(
            "^Level " + std::to_string(level) +
            R"(: winnable, \d+ parts placed, \d+ moves, [\d.]+ s of play \(solved in [\d.]+ s\)\n$)")))
        << solved.out;

    const std::string base = "level-" + std::to_string(level);
    TestSupport::TempDir data("campaign-data");
    data.Write("settings.json", plans.Read(base + ".settings.json"));
    const Json start = Json::parse(data.Read("settings.json"));
    EXPECT_EQ(start["ints"]["Level"], level);
    EXPECT_EQ(start["ints"]["Money"], 0);
    EXPECT_EQ(start["ints"]["InventoryLevel"], 0);
    EXPECT_EQ(start["ints"]["Tutor"], 0);  // the tutorial done
    EXPECT_EQ(Json::parse(start["strings"]["gridInventory"].get<std::string>())["items"],
              Json::array());
    EXPECT_EQ(Json::parse(start["strings"]["inventory"].get<std::string>())["items"],
              Json::array());

    const auto played =
        TestSupport::RunApp({"--headless", "--log", "--data-dir", data.Path().string(), "--script",
                             (plans / (base + ".txt")).string()});
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.out.find("Scene loaded: " + std::to_string(level)), std::string::npos);
    EXPECT_EQ(SavedLevel(data), level + 1);  // NEXT on the win screen saved the level won
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignPlanTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The thirty plans in one run, each level after the one before (what a plan leaves on the car
// is sold first): the saved level reaches 31, and a random level loads after the last.
TEST(CampaignTest, ThirtyLevelsInARowThroughTheWinScreens) {
    TestSupport::TempDir plans("campaign-all");
    const auto solved =
        TestSupport::RunApp({"--solve", "all", "--plan-out", plans.Path().string()});
    ASSERT_EQ(solved.code, 0) << solved.out << solved.err;
    std::istringstream lines(solved.out);
    int winnable = 0;
    for (std::string line; std::getline(lines, line);)
        winnable += line.find(": winnable, ") != std::string::npos;
    EXPECT_EQ(winnable, kLevels) << solved.out;

    TestSupport::TempDir data("campaign-all-data");
    data.Write("settings.json", plans.Read("level-1.settings.json"));
    // The last NEXT shows the finale; its button goes on.
    plans.Write("campaign.txt",
                plans.Read("campaign.txt") + "tap Canvas/Finale/Panel/ContinueButton\nwait 0.5\n");
    const auto played =
        TestSupport::RunApp({"--headless", "--log", "--data-dir", data.Path().string(), "--script",
                             (plans / "campaign.txt").string()});
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(SavedLevel(data), kLevels + 1);
    const Json saved = Json::parse(data.Read("settings.json"));
    // Enough coins on the way for every tray upgrade (150 + 250 + 350 + 550).
    EXPECT_GE(saved["ints"]["Money"].get<int>(), 1300);
    // The meter fills a fifth per win and each full meter moves to the next body (100 to
    // 104, then round again): thirty wins go round all five and on to the second.
    EXPECT_EQ(saved["ints"]["SkinId"], 101);
    std::vector<int> scenes;
    std::istringstream log(played.out);
    for (std::string line; std::getline(log, line);)
        if (line.rfind("Scene loaded: ", 0) == 0) scenes.push_back(std::stoi(line.substr(14)));
    ASSERT_EQ(scenes.size(), static_cast<size_t>(kLevels + 2))
        << played.out;  // boot, 1..30, then one more
    for (int level = 1; level <= kLevels; ++level)
        EXPECT_EQ(scenes[static_cast<size_t>(level)], level);
    EXPECT_GE(scenes.back(), 1);
    EXPECT_LT(scenes.back(), kLevels);  // never the boot scene, never the last level
}

Json DumpOf(const std::vector<Json>& dumps, const std::string& path) {
    for (const auto& d : dumps)
        if (d.is_object() && d.value("path", "") == path && d.contains("name")) return d;
    return Json::object();
}

Json TextOf(const std::vector<Json>& dumps, const std::string& path) {
    const Json d = DumpOf(dumps, path);
    for (const auto& c : d.value("components", Json::array()))
        if (c.value("type", "") == "TextLabel") return c["text"];
    return {};
}

// The last level won through its win screen: the finale sums the run up (saved already),
// then a random level's main screen says the campaign is done.
TEST(CampaignTest, WinningTheLastLevelShowsTheFinaleThenTheBonusRun) {
    TestSupport::TempDir plans("campaign-last");
    const std::string last = std::to_string(kLevels);
    ASSERT_EQ(TestSupport::RunApp({"--solve", last, "--plan-out", plans.Path().string()}).code, 0);
    TestSupport::TempDir data("campaign-last-data");
    data.Write("settings.json", plans.Read("level-" + last + ".settings.json"));
    plans.Write("finale.txt", plans.Read("level-" + last + ".txt") +
                                  TestSupport::TempDir::ReadFile(std::string(SCRAPDASH_TESTS_DIR) +
                                                                 "/scenarios/screens-finale.txt"));
    const auto played =
        TestSupport::RunApp({"--headless", "--log", "--data-dir", data.Path().string(), "--script",
                             (plans / "finale.txt").string()});
    ASSERT_EQ(played.code, 0) << played.err;
    std::vector<Json> dumps;
    std::vector<int> scenes;
    std::istringstream lines(played.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Scene loaded: ", 0) == 0) scenes.push_back(std::stoi(line.substr(14)));
        if (!line.empty() && line[0] == '{') dumps.push_back(Json::parse(line, nullptr, false));
    }
    EXPECT_EQ(DumpOf(dumps, "Canvas/Finale").value("active", false), true) << "the finale";
    EXPECT_EQ(TextOf(dumps, "Canvas/Finale/Panel/Levels"), "ALL 30 LEVELS WON");
    const Json saved = Json::parse(data.Read("settings.json"));
    EXPECT_EQ(saved["ints"]["Level"], kLevels + 1);
    EXPECT_EQ(TextOf(dumps, "Canvas/Finale/Panel/Coins/Value"),
              std::to_string(saved["ints"]["Money"].get<int>()));
    EXPECT_EQ(TextOf(dumps, "Canvas/Finale/Panel/Skins/Value"), "1 OF 5");
    // Game time of the level played, as the finale says it ("1:12"), and as saved.
    const double played_s = saved["floats"]["PlayTime"].get<double>();
    EXPECT_GT(played_s, 30.0);
    EXPECT_LT(played_s, 600.0);
    EXPECT_TRUE(std::regex_match(TextOf(dumps, "Canvas/Finale/Panel/Time/Value").get<std::string>(),
                                 std::regex(R"(\d+:\d\d)")));
    ASSERT_EQ(scenes.size(), 3u) << played.out;  // boot, the last level, a random one
    EXPECT_GE(scenes.back(), 1);
    EXPECT_LT(scenes.back(), kLevels);
    EXPECT_EQ(TextOf(dumps, "Canvas/Main/Info/Level"), "BONUS 1");
    EXPECT_EQ(DumpOf(dumps, "Canvas/Main/Campaign").value("activeInHierarchy", false), true)
        << "CAMPAIGN DONE on the main screen";
}

// The shop-window demo, one level at a time: solved, played from START to its win screen
// (closing the skin popup there fails the run when the level was not won), with a picture at
// each phase. The first two levels and the last; the whole demo is eight minutes.
class DemoLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(DemoLevelTest, WinsTheLevelAndWritesItsPictures) {
    const std::string level = std::to_string(GetParam());
    TestSupport::TempDir shots("campaign-demo-shots");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const auto r =
        TestSupport::RunApp({"--demo", "--headless", "--mute", "--seed", "1", "--screen", "360x640",
                             "--demo-level", level, "--screenshots", shots.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* phase : {"built", "mid-course", "finish"}) {
        const std::string picture = shots.Read("level-" + level + "-" + phase + ".png");
        EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1a\n") << phase;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoLevelTest, ::testing::Values(1, 2, kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// A plan that cannot be written is a failure with its cause, never a quiet success.
TEST(CampaignTest, APlanThatCannotBeWrittenFailsTheRun) {
    TestSupport::TempDir plans("campaign-unwritable");
    std::filesystem::create_directories(plans / "level-1.txt" / "in-the-way");
    const auto r = TestSupport::RunApp({"--solve", "1", "--plan-out", plans.Path().string()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.err.find("Cannot write the plan " + (plans / "level-1.txt").string() + ": "),
              std::string::npos)
        << r.err;
}

TEST(CampaignTest, TheSolverSaysWhyALevelCannotBeWon) {
    TestSupport::TempDir content("campaign-content");
    std::filesystem::copy(SCRAPDASH_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    // Level 1 without its ramp crate: nothing passes the gap.
    content.Write("Levels/Level1.json", R"({"finish": 256, "course": [
        {"kind": "Pickup", "at": 20, "part": "Wheel"}, {"kind": "Sand", "at": 40},
        {"kind": "Fall", "at": 230}]})");
    const auto r = TestSupport::RunApp({"--solve", "1", "--content", content.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              "Level 1: not winnable from the body alone: no part counters the Fall at 230\n");
}

// A level that is won without a single move asks nothing of the player: the solver says so
// and fails, as for a level that cannot be won.
TEST(CampaignTest, TheSolverFlagsALevelWonWithNoMove) {
    TestSupport::TempDir content("campaign-no-move");
    std::filesystem::copy(SCRAPDASH_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    // Level 2 (no gap in its road) with nothing on its course but the finish.
    Json plan = Json::parse(content.Read("Levels/Level2.json"));
    plan["course"] = Json::array();
    content.Write("Levels/Level2.json", plan.dump());
    Json course = Json::parse(content.Read("Generated/Courses/Level2.json"));
    Json kept = Json::array();
    for (const Json& item : course["node"]["children"])
        if (item["name"] == "Finish" || item["name"] == "Pool") kept.push_back(item);
    course["node"]["children"] = kept;
    content.Write("Generated/Courses/Level2.json", course.dump());
    const auto r = TestSupport::RunApp({"--solve", "2", "--content", content.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Level 2: won with no move at all: the level asks nothing of the player\n")
        << r.err;
}

TEST(CampaignTest, SolverAndDemoFlags) {
    EXPECT_EQ(App::ParseCommandLine({"--solve", "all"}).options.solve, 0);
    EXPECT_EQ(App::ParseCommandLine({"--solve", "7", "--plan-out", "p"}).options.solve, 7);
    const auto demo = App::ParseCommandLine({"--demo", "--headless", "--screenshots", "shots"});
    ASSERT_TRUE(demo.error.empty()) << demo.error;
    EXPECT_TRUE(demo.options.demo);
    EXPECT_EQ(demo.options.screenshots, "shots");
    const auto movie = App::ParseCommandLine(
        {"--demo", "--headless", "--demo-level", "1", "--screenshots", "shots", "--every", "3"});
    ASSERT_TRUE(movie.error.empty()) << movie.error;
    EXPECT_EQ(movie.options.demoLevel, 1);
    EXPECT_EQ(movie.options.every, 3);
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"--solve", "0"},
                                               {"--solve", "some"},
                                               {"--solve"},
                                               {"--plan-out", "p"},
                                               {"--screenshots", "s"},
                                               {"--demo", "--level", "3"},
                                               {"--demo", "--solve", "all"},
                                               {"--demo-level", "1"},
                                               {"--demo", "--demo-level", "0"},
                                               {"--demo", "--demo-level", "x"},
                                               {"--demo", "--every", "3"},
                                               {"--demo", "--screenshots", "s", "--every", "0"},
                                               {"--demo", "--screenshots", "s", "--every", "-2"},
                                               {"--demo", "--screenshots", ""}}) {
        const auto r = TestSupport::RunApp(args);
        EXPECT_EQ(r.code, 2) << args[0] << " " << args.back();
        EXPECT_NE(r.err.find("Usage: scrapdash"), std::string::npos) << args[0];
    }
}

TEST(CampaignTest, TheSolverRefusesALevelThatIsNotThere) {
    const auto r = TestSupport::RunApp({"--solve", "31"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("There is no level 31"), std::string::npos) << r.err;
}

// Selling the ramp in level 2 used to lock the third level for good: its fall needed a ramp
// or a rotor that nothing in level 3 gave, and the retry reloaded the same save. Its own
// crates now carry a car without them to the finish.
TEST(CampaignTest, TheThirdLevelIsWonAfterTheRampWasSoldInTheSecond) {
    TestSupport::TempDir data("campaign-lock");
    const auto r = TestSupport::RunApp(
        {"--headless", "--reset-progress", "--log", "--data-dir", data.Path().string(), "--script",
         std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/campaign-level3-lock.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Passed in level 1 with the ramp, and in level 3 with the ramp from its own crate.
    size_t passes = 0;
    for (size_t at = r.out.find("Message: DIE from Fall1"); at != std::string::npos;
         at = r.out.find("Message: DIE from Fall1", at + 1))
        ++passes;
    EXPECT_EQ(passes, 2u);
    EXPECT_NE(r.out.find("Scene loaded: 4"), std::string::npos);
    EXPECT_EQ(SavedLevel(data), 4);
}

}  // namespace
