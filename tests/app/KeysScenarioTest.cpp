/*
 * Runs the app on a key script and checks it from two sides: the log on its output and the
 * settings it saved. The log gives the order of focus changes and loaded scenes, and the settings
 * show that the win and the built car were stored.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// The first level played with keys alone (tests/scenarios/keys-level1-win.txt): the focus
// goes where the keys send it, the parts are carried onto the car, and the win is saved.
namespace {

using Json = nlohmann::json;

TEST(KeysScenarioTest, TheFirstLevelIsWonWithKeysAlone) {
    TestSupport::TempDir data("keys");
    const auto r = TestSupport::RunApp(
        {"--reset-progress", "--headless", "--log", "--data-dir", data.Path().string(), "--script",
         std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/keys-level1-win.txt"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> focus;
    std::vector<int> scenes;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // The prefix is 14 characters long, so "Scene loaded: 2" leaves "2" for stoi.
        if (line.rfind("Scene loaded: ", 0) == 0) scenes.push_back(std::stoi(line.substr(14)));
        // With exceptions off, a line that is not JSON gives a discarded value, which is_object()
        // turns away, so plain log lines are skipped.
        const Json j = Json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("focus"))
            focus.push_back(
                j["focus"].get<std::string>() +
                (j["carrying"].get<bool>() ? " over " + j["over"].get<std::string>() : ""));
    }
    const std::string p = "Player/Canvas/Construct/";
    const std::vector<std::string> expected{
        "Canvas/Main/StartButton",
        p + "Tray/Viewport/Content/Wheel",
        p + "Wheel over " + p + "Grid/Cell_3_3",
        p + "DoneButton",
        p + "Tray/Viewport/Content/Ramp",
        p + "Ramp over " + p + "Grid/Cell_0_3",
        "Canvas/Win/SkinPopup/Panel/OkButton",
        "Canvas/Win/ScorePopup/Panel/NextButton",
    };
    EXPECT_EQ(focus, expected);
    EXPECT_EQ(scenes, (std::vector<int>{0, 1, 2}));
    const Json s = Json::parse(data.Read("settings.json"));
    EXPECT_EQ(s["ints"]["Level"], 2);
    // The grid is saved as a string that itself holds JSON, so it takes a second parse.
    const Json grid = Json::parse(s["strings"]["gridInventory"].get<std::string>());
    EXPECT_EQ(grid["items"], Json::parse("[211, 200]"));  // the ramp on the roof, the wheel under
}

}  // namespace
