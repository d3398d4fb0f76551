#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// The screens' scenarios (tests/scenarios/screens-*.txt), played headless through the app
// with the player's own taps, checked by their dumps, their log and the saved progress.
namespace {

using Json = nlohmann::json;

struct Played {
    int code;
    std::vector<Json> dumps;
    std::vector<int> scenes;  // "Scene loaded: N", in order
    std::string err;
};

Played Play(const TestSupport::TempDir& data, const std::string& file, bool reset = true) {
    std::vector<std::string> args{
        "--headless",         "--log",    "--data-dir",
        data.Path().string(), "--script", std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/" + file};
    if (reset) args.insert(args.begin(), "--reset-progress");
    const auto r = TestSupport::RunApp(args);
    Played run{r.code, {}, {}, r.err};
    std::istringstream in(r.out);
    const std::string loaded = "Scene loaded: ";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(loaded, 0) == 0) run.scenes.push_back(std::stoi(line.substr(loaded.size())));
        if (line.empty() || line[0] != '{') continue;
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.dumps.push_back(j);
    }
    return run;
}

Json Settings(const TestSupport::TempDir& data) {
    return Json::parse(data.Read("settings.json"));
}

// The dumps (not tree lines) of a node, in order.
std::vector<Json> DumpsOf(const Played& run, const std::string& path) {
    std::vector<Json> out;
    for (const auto& j : run.dumps)
        if (j.contains("name") && j.value("path", "") == path) out.push_back(j);
    return out;
}

Json Component(const Json& dump, const std::string& type) {
    for (const auto& c : dump["components"])
        if (c.value("type", "") == type) return c;
    return {};
}

std::vector<int> Money(const Played& run) {
    std::vector<int> out;
    for (const auto& j : run.dumps)
        if (j.contains("money")) out.push_back(j["money"].get<int>());
    return out;
}

TEST(ScreensScenariosTest, AWonFirstLevelIsSavedThroughBothPopupsAndLandsInLevelTwo) {
    TestSupport::TempDir data("screens");
    const Played run = Play(data, "screens-level1-win.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.scenes, (std::vector<int>{0, 1, 2}));
    // the score popup: one revealed row per part type of the car (body, wheel, ramp)
    int rows = 0;
    for (const auto& j : run.dumps)
        if (!j.contains("name") && j.value("path", "") == "Canvas/Win/ScorePopup/Panel/Rows/Row")
            rows += j["active"] ? 1 : 0;
    EXPECT_EQ(rows, 3);
    const auto main = DumpsOf(run, "Canvas/Main");
    ASSERT_EQ(main.size(), 1u);
    EXPECT_TRUE(main[0]["active"]);  // the next level begins on its main screen

    const Json s = Settings(data);
    EXPECT_EQ(s["ints"]["Level"], 2);
    ASSERT_EQ(Money(run).size(), 1u);
    EXPECT_EQ(s["ints"]["Money"], Money(run)[0]);
    EXPECT_GT(s["ints"]["Money"].get<int>(), 0);  // the sand and the gap paid
    EXPECT_NEAR(s["floats"]["LastFillValue"].get<double>(), 0.2, 1e-6);
    const Json grid = Json::parse(s["strings"]["gridInventory"].get<std::string>());
    EXPECT_EQ(grid["items"], Json::parse("[211, 200]"));  // the ramp on the roof, the wheel under
    const Json tray = Json::parse(s["strings"]["inventory"].get<std::string>());
    EXPECT_EQ(tray["items"], Json::parse("[200]"));  // the wheel crate's wheel, never placed
}

TEST(ScreensScenariosTest, ALostLevelRetriedLeavesTheSavedProgressAsItWas) {
    TestSupport::TempDir data("screens");
    // a new game's store as the boot leaves it
    ASSERT_EQ(TestSupport::RunApp({"--headless", "--reset-progress", "--frames", "3", "--data-dir",
                                   data.Path().string()})
                  .code,
              0);
    const std::string before = data.Read("settings.json");
    const Played run = Play(data, "screens-level1-lose.txt", false);
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.scenes, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Money(run), (std::vector<int>{10, 0}));  // the sand paid; the retry forgot it
    const auto lose = DumpsOf(run, "Canvas/Lose");
    ASSERT_EQ(lose.size(), 2u);
    EXPECT_TRUE(lose[0]["active"]);
    EXPECT_TRUE(Component(lose[0], "AnimationStateMachine")["enabled"]);
    EXPECT_FALSE(lose[1]["active"]);  // the retried level starts on its main screen
    EXPECT_TRUE(DumpsOf(run, "Canvas/Main").at(0)["active"]);
    EXPECT_EQ(data.Read("settings.json"), before);

    // a run that ends in the middle of a level (a closed window, a SIGINT) saves nothing either
    const auto cut = TestSupport::RunApp(
        {"--headless", "--seconds", "20", "--data-dir", data.Path().string(), "--script",
         std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/screens-level1-win.txt"});
    ASSERT_EQ(cut.code, 0) << cut.err;
    EXPECT_EQ(data.Read("settings.json"), before);
}

TEST(ScreensScenariosTest, ThreeWinsInARowLandInTheFourthLevel) {
    TestSupport::TempDir data("screens");
    const Played run = Play(data, "screens-three-wins.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.scenes, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Settings(data)["ints"]["Level"], 4);
}

TEST(ScreensScenariosTest, TheTutorialFollowsPressesAndMessages) {
    TestSupport::TempDir data("screens");
    const Played run = Play(data, "screens-tutorial.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto finger = DumpsOf(run, "Tutorial/Finger");
    ASSERT_EQ(finger.size(), 4u);
    EXPECT_TRUE(finger[0]["active"]);   // placed by the scene
    EXPECT_FALSE(finger[1]["active"]);  // half a second after the first press
    EXPECT_TRUE(finger[2]["active"]);   // DONE: at the Done button
    EXPECT_FALSE(finger[3]["active"]);  // UNDONE
    const auto hint = DumpsOf(run, "Tutorial/Hint");
    ASSERT_EQ(hint.size(), 2u);
    EXPECT_EQ(Component(hint[0], "TextLabel")["text"], "YOU CAN DRAG PARTS AS YOU GO");
    EXPECT_EQ(Component(hint[1], "TextLabel")["text"],
              "PICK UP THE PART AND INSTALL IT TO DESTROY THE OBSTACLE");
    for (const auto& j : run.dumps)
        if (!j.contains("name")) {
            EXPECT_NE(j.value("path", "").rfind("Tutorial", 0), 0u) << "gone after PICKUP";
        }
}

}  // namespace
