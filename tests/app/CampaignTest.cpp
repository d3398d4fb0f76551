#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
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

// The game's level builder over a copy of the content; its error line, if any, into `err`.
int MakeLevels(const TestSupport::TempDir& content, const std::string& err = "/dev/null") {
    const std::string dir = content.Path().string();
    return std::system((std::string(SCRAPDASH_BINARY) + " --make-levels " + dir + " --content " +
                        dir + " 2>" + err)
                           .c_str());
}

Json Settings(const std::string& text) {
    return Json::parse(text);
}

// START and DONE, nothing else, then long enough for any course to end one way or the other.
constexpr const char* kDoneAlone =
    "wait 0.3\ntap Canvas/Main/StartButton\nwait 0.6\ntap Player/Canvas/Construct/DoneButton\n"
    "wait 160\ndump Canvas/Lose\ndump Canvas/Win\n";

bool Active(const std::string& out, const std::string& path) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("path", "") == path) return j.value("active", false);
    }
    return false;
}

// The solver's two plans for one level, each replayed from the saved progress written beside
// it: from the body alone, and from the car the levels before hand on, which START and DONE
// alone no longer carry through (the first five levels teach, and may).
class CampaignPlanTest : public ::testing::TestWithParam<int> {};

TEST_P(CampaignPlanTest, TheSolversPlansWinTheLevelFromTheBodyAloneAndFromTheArrivingCar) {
    const int level = GetParam();
    TestSupport::TempDir plans("campaign-plans");
    const auto solved = TestSupport::RunApp(
        {"--solve", std::to_string(level), "--plan-out", plans.Path().string()});
    ASSERT_EQ(solved.code, 0) << solved.out << solved.err;
    EXPECT_TRUE(std::regex_search(
        solved.out,
        std::regex(
            "^Level " + std::to_string(level) +
            R"(: winnable from the body alone \(\d+ parts, \d+ moves, [\d.]+ s of play\); )"
            R"(from the arriving car: (\d+ moves? \(.+\), \d+ coins at the finish|won by )"
            R"(DONE alone from the arriving car \(a teaching level\), \d+ coins at the finish) )"
            R"(\(solved in [\d.]+ s\)\n$)")))
        << solved.out;

    const std::string base = "level-" + std::to_string(level);
    TestSupport::TempDir data("campaign-data");
    data.Write("settings.json", plans.Read(base + ".settings.json"));
    const Json start = Settings(data.Read("settings.json"));
    if (level == 1) {
        EXPECT_EQ(start["ints"], Json::object());  // a new game: nothing saved yet
    } else {
        EXPECT_EQ(start["ints"]["Level"], level);
        EXPECT_EQ(start["ints"]["Money"], 0);
        EXPECT_EQ(start["ints"]["InventoryLevel"], 0);
        EXPECT_EQ(start["ints"]["Tutor"], 0);  // the tutorial done
        EXPECT_EQ(Json::parse(start["strings"]["gridInventory"].get<std::string>())["items"],
                  Json::array());
        EXPECT_EQ(Json::parse(start["strings"]["inventory"].get<std::string>())["items"],
                  Json::array());
    }
    const auto played =
        TestSupport::RunApp({"--headless", "--log", "--data-dir", data.Path().string(), "--script",
                             (plans / (base + ".txt")).string()});
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_NE(played.out.find("Scene loaded: " + std::to_string(level)), std::string::npos);
    EXPECT_EQ(SavedLevel(data), level + 1);  // NEXT on the win screen saved the level won

    TestSupport::TempDir arriving("campaign-arriving");
    arriving.Write("settings.json", plans.Read(base + ".arriving.json"));
    const auto moved =
        TestSupport::RunApp({"--headless", "--data-dir", arriving.Path().string(), "--script",
                             (plans / (base + ".arriving.txt")).string()});
    ASSERT_EQ(moved.code, 0) << moved.err;
    EXPECT_EQ(SavedLevel(arriving), level + 1);

    if (level <= 5) return;
    TestSupport::TempDir idle("campaign-idle");
    idle.Write("settings.json", plans.Read(base + ".arriving.json"));
    idle.Write("done-alone.txt", kDoneAlone);
    const auto done = TestSupport::RunApp({"--headless", "--data-dir", idle.Path().string(),
                                           "--script", (idle / "done-alone.txt").string()});
    ASSERT_EQ(done.code, 0) << done.err;
    EXPECT_TRUE(Active(done.out, "Canvas/Lose")) << "level " << level << " won by DONE alone";
    EXPECT_FALSE(Active(done.out, "Canvas/Win"));
    EXPECT_EQ(SavedLevel(idle), level);  // a lost level saves nothing
}

INSTANTIATE_TEST_SUITE_P(Levels, CampaignPlanTest, ::testing::Range(1, kLevels + 1),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The thirty arriving plans in one run from a new game, each level with the car the one before
// left: the saved level reaches 31, and a random level loads after the last.
TEST(CampaignTest, ThirtyLevelsInARowThroughTheWinScreens) {
    TestSupport::TempDir plans("campaign-all");
    const auto solved =
        TestSupport::RunApp({"--solve", "all", "--plan-out", plans.Path().string()});
    ASSERT_EQ(solved.code, 0) << solved.out << solved.err;
    std::istringstream lines(solved.out);
    int winnable = 0;
    for (std::string line; std::getline(lines, line);)
        winnable += line.find(": winnable from the body alone (") != std::string::npos;
    EXPECT_EQ(winnable, kLevels) << solved.out;

    TestSupport::TempDir data("campaign-all-data");
    data.Write("settings.json", plans.Read("level-1.arriving.json"));
    // The last NEXT shows the finale; its button goes on.
    plans.Write("campaign.txt",
                plans.Read("campaign.txt") + "tap Canvas/Finale/Panel/ContinueButton\nwait 0.5\n");
    const auto played =
        TestSupport::RunApp({"--headless", "--log", "--data-dir", data.Path().string(), "--script",
                             (plans / "campaign.txt").string()});
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(SavedLevel(data), kLevels + 1);
    const Json saved = Json::parse(data.Read("settings.json"));
    // Enough coins on the way for every tray upgrade (150 + 250 + 350 + 550), none bought.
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

// Each level's arriving progress is what the game saved after the arriving plan of the level
// before, played from its own arriving progress, chained from a new game.
TEST(CampaignTest, EachArrivingCarIsWhatTheLevelBeforeLeft) {
    TestSupport::TempDir plans("campaign-chain");
    const auto solved =
        TestSupport::RunApp({"--solve", "all", "--plan-out", plans.Path().string()});
    ASSERT_EQ(solved.code, 0) << solved.out << solved.err;
    EXPECT_EQ(Settings(plans.Read("level-1.arriving.json"))["ints"], Json::object());
    TestSupport::TempDir data("campaign-chain-data");
    data.Write("settings.json", plans.Read("level-1.arriving.json"));
    for (int level = 1; level < kLevels; ++level) {
        const std::string base = "level-" + std::to_string(level);
        const auto r =
            TestSupport::RunApp({"--headless", "--data-dir", data.Path().string(), "--script",
                                 (plans / (base + ".arriving.txt")).string()});
        ASSERT_EQ(r.code, 0) << base << ": " << r.err;
        const Json saved = Settings(data.Read("settings.json"));
        const Json next =
            Settings(plans.Read("level-" + std::to_string(level + 1) + ".arriving.json"));
        EXPECT_EQ(saved["ints"], next["ints"]) << "after level " << level;
        EXPECT_EQ(saved["strings"], next["strings"]) << "after level " << level;
    }
}

// The body-alone measures shared by three processes: the same lines, the same plans (over
// the first ten levels: the build list cut there).
TEST(CampaignTest, SolvingInThreeProcessesGivesTheSameLinesAndPlans) {
    constexpr int kFirst = 10;
    TestSupport::TempDir content("campaign-ten");
    std::filesystem::copy(SCRAPDASH_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    Json list = Json::parse(content.Read("Scenes/BuildList.json"));
    list["scenes"].erase(list["scenes"].begin() + kFirst + 1, list["scenes"].end());
    content.Write("Scenes/BuildList.json", list.dump());
    TestSupport::TempDir one("campaign-one"), three("campaign-three");
    const std::string from = content.Path().string();
    const auto inTurn = TestSupport::RunApp(
        {"--solve", "all", "--content", from, "--plan-out", one.Path().string()});
    const auto shared = TestSupport::RunApp(
        {"--solve", "all", "--jobs", "3", "--content", from, "--plan-out", three.Path().string()});
    ASSERT_EQ(inTurn.code, 0) << inTurn.out;
    ASSERT_EQ(shared.code, 0) << shared.out << shared.err;
    const std::regex took(R"( \(solved in [\d.]+ s\))");
    EXPECT_EQ(std::regex_replace(shared.out, took, ""), std::regex_replace(inTurn.out, took, ""));
    EXPECT_NE(inTurn.out.find("Level 10: "), std::string::npos);
    for (int level = 1; level <= kFirst; ++level)
        for (const char* file : {".txt", ".settings.json", ".arriving.txt", ".arriving.json"}) {
            const std::string name = "level-" + std::to_string(level) + file;
            EXPECT_EQ(three.Read(name), one.Read(name)) << name;
        }
    EXPECT_EQ(three.Read("campaign.txt"), one.Read("campaign.txt"));
}

// A level the car from the levels before wins with no move asks nothing of the player: past
// the first five (which teach), the solver says so and fails.
TEST(CampaignTest, TheSolverFlagsALevelTheArrivingCarWinsByDoneAlone) {
    TestSupport::TempDir content("campaign-done-alone");
    std::filesystem::copy(SCRAPDASH_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    // Level 8 as a gap and its ramp crate: the arriving car has carried a ramp since level 1.
    Json plan = Json::parse(content.Read("Levels/Level8.json"));
    plan["course"] = Json::parse(R"([{"kind": "Pickup", "at": 20, "part": "Ramp"},
                                     {"kind": "Fall", "at": 60}])");
    content.Write("Levels/Level8.json", plan.dump());
    ASSERT_EQ(MakeLevels(content), 0);
    const auto r = TestSupport::RunApp({"--solve", "8", "--content", content.Path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(std::regex_search(
        r.out,
        std::regex(R"(^Level 8: winnable from the body alone \(1 parts, 1 moves, [\d.]+ s )"
                   R"(of play\); from the arriving car: won by DONE alone from the arriving )"
                   R"(car \(solved in [\d.]+ s\)\n$)")))
        << r.out << r.err;
}

// What the level builder refuses, for the content command and the solver alike, in one line
// naming the plan and the entry: two obstacles at one distance (the game would keep one of them),
// and coins on what pays nothing. A plan's coins reach the course it builds.
TEST(CampaignTest, BadPlansAreRefusedByTheToolAndTheSolverAlike) {
    struct Case {
        const char* course;
        const char* line;  // the builder's line, after the plan's path
    };
    const Case cases[] = {
        {R"([{"kind": "Pickup", "at": 20, "part": "Wheel"}, {"kind": "Sand", "at": 40},
            {"kind": "Rock", "at": 40}])",
         ", course[2]: 'at' 40 is where course[1] stands; two obstacles cannot share a distance"},
        {R"([{"kind": "Enemy", "at": 40}, {"kind": "Sand", "at": 40}])",
         ", course[1]: 'at' 40 is where course[0] stands; two obstacles cannot share a distance"},
        {R"([{"kind": "Enemy", "at": 40, "money": 5}])",
         ", course[0]: 'money': a monster pays nothing"},
        {R"([{"kind": "Sand", "at": 40, "money": -3}])",
         ", course[0]: 'money' must be a whole number of coins from 0 to 10000"},
    };
    for (const Case& c : cases) {
        TestSupport::TempDir content("campaign-bad-plan");
        std::filesystem::copy(SCRAPDASH_CONTENT_DIR, content.Path(),
                              std::filesystem::copy_options::recursive);
        const std::string file = (content / "Levels" / "Level1.json").string();
        content.Write("Levels/Level1.json",
                      std::string(R"({"finish": 256, "course": )") + c.course + "}");
        const std::string err = (content / "tool.err").string();
        EXPECT_NE(MakeLevels(content, err), 0);
        EXPECT_EQ(content.Read("tool.err"), file + c.line + "\n");
        const auto r = TestSupport::RunApp({"--solve", "1", "--content", content.Path().string()});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "Level 1: no level plan: " + file + c.line + "\n");
    }
    TestSupport::TempDir content("campaign-coins");
    std::filesystem::copy(SCRAPDASH_CONTENT_DIR, content.Path(),
                          std::filesystem::copy_options::recursive);
    content.Write("Levels/Level1.json", R"({"finish": 256, "money": 15, "course": [
        {"kind": "Sand", "at": 40}, {"kind": "Rock", "at": 80, "money": 30},
        {"kind": "Fall", "at": 120, "money": 10}]})");
    ASSERT_EQ(MakeLevels(content), 0);
    std::map<std::string, Json> money;  // node -> its paying component's overridden fields
    const Json course = Json::parse(content.Read("Generated/Courses/Level1.json"));
    for (const Json& item : course["node"]["children"])
        if (item.contains("overrides"))
            money[item["name"].get<std::string>()] = item["overrides"][0];
    EXPECT_EQ(money["Sand1"]["component"], "ObstacleSand");
    EXPECT_EQ(money["Sand1"]["fields"]["money"], 15);
    EXPECT_EQ(money["Rock1"]["component"], "ObstacleRock");
    EXPECT_EQ(money["Rock1"]["fields"]["money"], 30);
    EXPECT_EQ(money.count("Fall1"), 0u);  // 10 is the scene's own default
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
    EXPECT_EQ(App::ParseCommandLine({"--solve", "all", "--jobs", "3"}).options.jobs, 3);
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
                                               {"--jobs", "3"},
                                               {"--solve", "7", "--jobs", "2"},
                                               {"--solve", "all", "--jobs", "0"},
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
