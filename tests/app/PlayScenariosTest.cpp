/*
 * Plays scripted sessions of the whole app without a window and checks the JSON lines it prints.
 * Play runs one script and sorts the output into JSON lines, loaded scene numbers, error text and
 * exit code; DumpsOf and TreeHas then pick lines by the start of their path, and Component takes
 * one component out of a dump. Dumps keep the order in which the script asked for them, so index 0
 * and 1 mean an earlier and a later moment, and the counts asserted first guard that reading. Each
 * test has its own data folder, so no save passes from one test to another.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// Faults a new player met in play (tests/scenarios/play-*.txt), each played headless through
// the player's own taps and drags and checked by its dumps.
namespace {

using Json = nlohmann::json;

// Ends in a slash so that a node's name can be added straight to it: P + "Wheel" is the wheel's
// icon in the player's construction screen.
const std::string P = "Player/Canvas/Construct/";

// Dumps and tree lines stand mixed in `lines`, in the order printed; what tells them apart is that
// a dump has a "name" and a tree line has none.
struct Played {
    int code;
    std::vector<Json> lines;
    std::vector<int> scenes;  // "Scene loaded: N", in order
    std::string err;
};

// A list given as `extra` replaces the default rather than adding to it, so a caller that wants a
// fresh save and another option must pass --reset-progress again. Leaving it out lets a second run
// in the same data folder go on from the first one's save.
Played Play(const TestSupport::TempDir& data, const std::string& file,
            std::vector<std::string> extra = {"--reset-progress"}) {
    std::vector<std::string> args{
        "--headless",         "--log",    "--data-dir",
        data.Path().string(), "--script", std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/" + file};
    args.insert(args.begin(), extra.begin(), extra.end());
    const auto r = TestSupport::RunApp(args);
    Played run{r.code, {}, {}, r.err};
    std::istringstream in(r.out);
    const std::string loaded = "Scene loaded: ";
    // "Scene loaded: 2" has its number at index 14, the length of the prefix, and gives 2. A line
    // that ends right after the prefix is harmless: reading a string at its size yields a null
    // character, which is no digit. The cast is needed because isdigit is undefined for negative
    // values.
    for (std::string line; std::getline(in, line);) {
        // The workshop, loaded by path, has no build index.
        if (line.rfind(loaded, 0) == 0 &&
            std::isdigit(static_cast<unsigned char>(line[loaded.size()])))
            run.scenes.push_back(std::stoi(line.substr(loaded.size())));
        if (line.empty() || line[0] != '{') continue;
        // With exceptions turned off, a line that only looks like JSON comes back as discarded and
        // is dropped, so ordinary log text cannot end the test.
        Json j = Json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.lines.push_back(j);
    }
    return run;
}

// The dumps (not tree lines) whose path starts with `path`, in order.
std::vector<Json> DumpsOf(const Played& run, const std::string& path) {
    std::vector<Json> out;
    // The match is on the start of the text, not on whole path segments: "Player/Car" also finds
    // "Player/Car/Details/Wheel". A count asserted by a test therefore includes dumped children,
    // and taking [0] as the parent needs the script to dump the parent first.
    for (const auto& j : run.lines)
        if (j.contains("name") && j.value("path", "").rfind(path, 0) == 0) out.push_back(j);
    return out;
}

// Gives the first component of the type, or null when there is none, which tests use to prove a
// component absent. Looking up a text in that null gives null again and fails the comparison,
// while reading a number from it throws. The dump must hold "components", since indexing a const
// JSON does not check for a missing key.
Json Component(const Json& dump, const std::string& type) {
    for (const auto& c : dump["components"])
        if (c.value("type", "") == type) return c;
    return {};
}

// Looks only at tree lines, so a false result means something only if the script printed a tree at
// that point.
bool TreeHas(const Played& run, const std::string& root) {
    for (const auto& j : run.lines)
        if (!j.contains("name") && j.value("path", "").rfind(root, 0) == 0) return true;
    return false;
}

// The rect holds two edges per axis, not a position and a size: [100, 20, 180, 60] has its centre
// at x = 140 and y = 40.
float CentreX(const Json& dump) {
    return (dump["screenRect"][0].get<float>() + dump["screenRect"][2].get<float>()) / 2;
}
float CentreY(const Json& dump) {
    return (dump["screenRect"][1].get<float>() + dump["screenRect"][3].get<float>()) / 2;
}

TEST(PlayScenariosTest, TheTutorialSpeaksOfBuildingAndStaysUnderThePopups) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-tutorial-popups.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto hint = DumpsOf(run, "Tutorial/Hint");
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(Component(hint[0], "TextLabel")["text"],
              "DRAG A PART FROM THE TRAY ONTO YOUR CAR, THEN PRESS DONE");
    // A width under one pixel counts as hidden, so the switch may still exist in the scene as long
    // as it takes up no room.
    const Json sound = DumpsOf(run, "Canvas/Main/SoundToggle")[0];
    EXPECT_LT(sound["screenRect"][2].get<float>() - sound["screenRect"][0].get<float>(), 1.0f)
        << "the main screen's switch is not left over the HUD";
    std::vector<Json> tutorial;
    // The path is compared whole here because DumpsOf would also return the dump of Tutorial/Hint
    // and upset the count of two.
    for (const auto& j : run.lines)
        if (j.value("path", "") == "Tutorial" && j.contains("name")) tutorial.push_back(j);
    ASSERT_EQ(tutorial.size(), 2u);
    EXPECT_FALSE(Component(tutorial[0], "Canvas")["enabled"]);  // the pause popup is open
    EXPECT_TRUE(Component(tutorial[1], "Canvas")["enabled"]);   // resumed
    ASSERT_EQ(DumpsOf(run, "Canvas/Lose").size(), 1u);
    EXPECT_TRUE(DumpsOf(run, "Canvas/Lose")[0]["active"]);
    EXPECT_FALSE(TreeHas(run, "Tutorial")) << "no hint over the lose popup";
}

TEST(PlayScenariosTest, TheTutorialBelongsToTheFirstPlayOfLevelOne) {
    TestSupport::TempDir data("play");
    ASSERT_EQ(Play(data, "screens-level1-win.txt").code, 0);
    // Uses the folder the first run won level one in, and passes only --level, so that save is
    // still there. Adding --reset-progress would make this a first play again.
    const Played again = Play(data, "play-tutorial-replay.txt", {"--level", "1"});
    ASSERT_EQ(again.code, 0) << again.err;
    // Shows that a tree was printed at all; without it, the missing Tutorial below would prove
    // nothing.
    EXPECT_TRUE(TreeHas(again, "Canvas/Main"));
    EXPECT_FALSE(TreeHas(again, "Tutorial"));
}

// The first crate used to be taken under five seconds in, ending the tutorial before the ramp
// crate and the gap its hints speak of: the hint is up when that crate shows itself.
TEST(PlayScenariosTest, TheTutorialsHintIsUpWhenTheRampCrateShows) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-tutorial-ramp-crate.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto crate = DumpsOf(run, "Course/Pickup1");
    ASSERT_EQ(crate.size(), 1u);
    EXPECT_TRUE(crate[0]["active"]);
    const auto hint = DumpsOf(run, "Tutorial/Hint");
    ASSERT_EQ(hint.size(), 1u);
    // The script dumps the hint and the crate once each, so the text is the one shown at that
    // stop, not an earlier hint.
    EXPECT_EQ(Component(hint[0], "TextLabel")["text"],
              "PICK UP THE PART AND INSTALL IT TO DESTROY THE OBSTACLE");
    EXPECT_FALSE(TreeHas(run, "Tutorial")) << "the ramp's PICKUP ends the tutorial";
}

TEST(PlayScenariosTest, ASoldPartTakesItsWarningMarkWithIt) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-sell-mark.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto info = DumpsOf(run, P + "Wheel/Info");
    ASSERT_EQ(info.size(), 2u);
    // The mark is judged by its Image being enabled, as its node can still be dumped after the
    // sale.
    EXPECT_TRUE(Component(info[0], "Image")["enabled"]);   // detached on the grid
    EXPECT_FALSE(Component(info[1], "Image")["enabled"]);  // sold
}

TEST(PlayScenariosTest, ASoldPartDoesNotComeBackThroughADrag) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-drag-sold-part.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto car = DumpsOf(run, "Player/Car");
    ASSERT_EQ(car.size(), 2u);
    // The first dump is the car as built and the second the car after the drag. A lower _speed
    // shows the wheel is gone from the car, and the 0/5 below shows it did not slip back into the
    // tray either.
    const float built = Component(car[0], "CarMove")["_speed"];
    const float after = Component(car[1], "CarMove")["_speed"];
    EXPECT_LT(after, built) << "the sold wheel is not on the car again";
    EXPECT_EQ(Component(DumpsOf(run, P + "Tray/Header")[0], "TextLabel")["text"], "0/5");
}

TEST(PlayScenariosTest, APartLetGoOutsideEveryTargetStaysInTheLastCellItWasOver) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-drop-outside.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto header = DumpsOf(run, P + "Tray/Header");
    // One header dump follows each of the three drops, and the tray count tells where the part
    // went: 1/5 means back in the tray, 0/5 means still on the grid.
    ASSERT_EQ(header.size(), 3u);
    EXPECT_EQ(Component(header[0], "TextLabel")["text"], "1/5") << "never over a cell: the tray";
    ASSERT_EQ(DumpsOf(run, P + "Tray/Viewport/Content/Wheel").size(), 1u)
        << "its icon is back in the tray";
    EXPECT_EQ(Component(header[1], "TextLabel")["text"], "0/5") << "left in the second cell";
    EXPECT_EQ(Component(header[2], "TextLabel")["text"], "0/5") << "still in its cell";
    const auto model = DumpsOf(run, "Player/Car/Details/Wheel");
    ASSERT_EQ(model.size(), 1u);
    EXPECT_TRUE(model[0]["activeInHierarchy"]) << "attached under the body";
    const auto wheel = DumpsOf(run, P + "Wheel");
    ASSERT_EQ(wheel.size(), 2u);
    // The cell's own rect is the reference, so the check holds wherever the layout puts the grid;
    // two pixels are allowed for rounding.
    const Json cell = DumpsOf(run, P + "Grid/Cell_3_3")[0];
    for (const Json& icon : wheel) {  // on its cell, not where the pointer let go
        EXPECT_NEAR(CentreX(icon), CentreX(cell), 2.0f);
        EXPECT_NEAR(CentreY(icon), CentreY(cell), 2.0f);
    }
}

TEST(PlayScenariosTest, TheWorkshopsTrayHeaderCountsThePartsInTheTray) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-workshop-tray-count.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto header = DumpsOf(run, "Canvas/Construct/Tray/Header");
    ASSERT_EQ(header.size(), 3u);
    const char* shown[] = {"4/5", "2/5", "1/5"};  // the driver seated; two placed; one sold
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(Component(header[k], "TextLabel")["text"], shown[k]) << k;
}

TEST(PlayScenariosTest, ARampOnTheRoofSitsOnTheBody) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-ramp-roof.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    // Finds the upper face of a shape with sign 1 and the lower face with sign -1, taking its
    // position as the centre. At height 2 with a size of 1 these are 2.5 and 1.5. It reckons with
    // neither rotation nor scale, so it suits only upright, unscaled shapes.
    auto top = [](const Json& shape, float sign) {
        const float half = Component(shape, "MeshRenderer")["size"][1].get<float>() / 2;
        return shape["position"][1].get<float>() + sign * half;
    };
    const auto cabin = DumpsOf(run, "Player/Car/Details/Body100/Cabin");
    const auto ramp = DumpsOf(run, "Player/Car/Details/Ramp/Mesh");
    const auto massive = DumpsOf(run, "Player/Car/Details/Massive/Mesh");
    ASSERT_EQ(cabin.size(), 1u);
    ASSERT_EQ(ramp.size(), 1u);
    ASSERT_EQ(massive.size(), 1u);
    const float roof = top(cabin[0], 1.0f);
    // The body fills its two cells: its roof is the lower edge of the ramp's cell and level
    // with the top of the full-cell block beside it.
    EXPECT_NEAR(roof, ramp[0]["position"][1].get<float>() - 0.5f, 0.01f);
    EXPECT_NEAR(roof, top(massive[0], 1.0f), 0.01f);
    // One-sided on purpose of the check: a ramp that reaches into the roof passes here, and only a
    // gap of 0.05 or more fails.
    EXPECT_LT(top(ramp[0], -1.0f) - roof, 0.05f) << "the ramp floats above the roof";
    EXPECT_EQ(run.scenes.back(), 2);
}

TEST(PlayScenariosTest, AFasterCarPutsTheNeedleFurtherRight) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-speedometer.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    // The needle's path starts with the dial's, so this search finds both. Taking [0] as the dial
    // relies on the script dumping the dial before the needle.
    const float dial = CentreX(DumpsOf(run, "Canvas/Progress/Speedometer")[0]);
    const auto needle = DumpsOf(run, "Canvas/Progress/Speedometer/Needle");
    ASSERT_EQ(needle.size(), 2u);
    EXPECT_LT(CentreX(needle[0]), dial) << "the body alone reads under half";
    // A margin of five pixels keeps a rounding difference from passing as a move of the needle.
    EXPECT_GT(CentreX(needle[1]), CentreX(needle[0]) + 5.0f) << "body and wheel read further right";
}

TEST(PlayScenariosTest, AnUpgradeWithoutTheCoinsSaysSoOnScreen) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-need-coins.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto label = DumpsOf(run, P + "Tray/UpgradeButton/NeedCoins");
    ASSERT_EQ(label.size(), 2u);
    EXPECT_TRUE(Component(label[0], "TextLabel")["enabled"]);
    EXPECT_EQ(Component(label[0], "TextLabel")["text"], "Need more coins");
    EXPECT_FALSE(Component(label[1], "TextLabel")["enabled"]);  // for a moment only
}

TEST(PlayScenariosTest, TheCameraWatchesAFallFromTheEdge) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-fall-camera.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto camera = DumpsOf(run, "MainCamera");
    ASSERT_EQ(camera.size(), 2u);
    const float car = DumpsOf(run, "Player/Car")[0]["position"][1];
    // Without a real fall the camera check below would pass for a car that never left the road.
    ASSERT_LT(car, -5.0f) << "the car is in the gap";
    // The camera may sink by less than one unit while the car drops: from a height of 8 it must
    // still be above 7.
    EXPECT_GT(camera[1]["position"][1].get<float>(), camera[0]["position"][1].get<float>() - 1.0f);
}

TEST(PlayScenariosTest, TheCameraFollowsACarOfTheBodyAlone) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-body-camera.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto car = DumpsOf(run, "Player/Car");
    const auto camera = DumpsOf(run, "MainCamera");
    ASSERT_EQ(car.size(), 2u);
    ASSERT_EQ(camera.size(), 2u);
    // A camera stuck at the start would be near a car that had not moved, so the distance check
    // counts only once the car is well away.
    ASSERT_GT(car[0]["position"][2].get<float>(), 5.0f) << "the car is on its way";
    for (size_t k = 0; k < 2; ++k)
        EXPECT_LT(
            std::abs(camera[k]["position"][2].get<float>() - car[k]["position"][2].get<float>()),
            10.0f)
            << (k == 0 ? "the camera was left at the start"
                       : "the camera was left where the wheel went on");
}

TEST(PlayScenariosTest, AClearedObstacleIsNoLongerWarnedOf) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-warning-cleared.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto panel = DumpsOf(run, "Canvas/Progress/Warning/Panel");
    ASSERT_EQ(panel.size(), 2u);
    // activeInHierarchy also takes the parents into account, so a panel that is on inside a hidden
    // parent would not count as shown.
    EXPECT_TRUE(panel[0]["activeInHierarchy"]) << "the sand ahead is warned of";
    EXPECT_FALSE(panel[1]["activeInHierarchy"]) << "the wheel has cleared it";
}

TEST(PlayScenariosTest, SixPartKindsFitTheScorePopupCentred) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-score-six-rows.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const Json panel = DumpsOf(run, "Canvas/Win/ScorePopup/Panel")[0];
    const auto rows = DumpsOf(run, "Canvas/Win/ScorePopup/Panel/Rows/Row");
    ASSERT_EQ(rows.size(), 6u);
    const float left = panel["screenRect"][0], right = panel["screenRect"][2];
    // Each bound starts at the opposite edge so that the rows pull it outwards. In a panel from
    // 100 to 440, rows from 120 to 420 give first = 120 and last = 420: 20 pixels free on each
    // side, and both centres at 270.
    float first = right, last = left;
    for (const auto& row : rows) {
        first = std::min(first, row["screenRect"][0].get<float>());
        last = std::max(last, row["screenRect"][2].get<float>());
    }
    EXPECT_GT(first, left + 10.0f);
    EXPECT_LT(last, right - 10.0f);
    EXPECT_NEAR((first + last) / 2, (left + right) / 2, 3.0f);
}

TEST(PlayScenariosTest, TheSkinMeterShowsItsFillAndTheFullMeterItsUnlock) {
    struct Case {
        const char* stored;  // settings.json before the run, or none for a new game
        const char* percent;
        const char* title;
    };
    // The second case starts at 0.8; the 20% that the first case shows for a new game brings that
    // to 1.0, a full meter, where the percentage gives way to the unlock text.
    const Case cases[] = {
        {nullptr, "20%", "NEW SKIN"},
        {R"({"ints":{"Level":1},"floats":{"LastFillValue":0.8}})", "YOUR NEXT CAR",
         "SKIN UNLOCKED!"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the save written by the first run out of the second.
        TestSupport::TempDir data("play");
        if (c.stored) data.Write("settings.json", c.stored);
        // The stored case runs with no extra options, since --reset-progress is meant for a new
        // game and this case must start from the file just written.
        const Played run = Play(
            data, "play-skin-meter.txt",
            c.stored ? std::vector<std::string>{} : std::vector<std::string>{"--reset-progress"});
        ASSERT_EQ(run.code, 0) << run.err;
        const Json picture = DumpsOf(run, "Canvas/Win/SkinPopup/Panel/Foreground")[0];
        EXPECT_GT(picture["screenRect"][2].get<float>() - picture["screenRect"][0].get<float>(),
                  200.0f)
            << "large enough to see a fill on a 540 px screen";
        const auto percent = DumpsOf(run, "Canvas/Win/SkinPopup/Panel/Percent");
        ASSERT_EQ(percent.size(), 1u);
        EXPECT_EQ(Component(percent[0], "TextLabel")["text"], c.percent);
        EXPECT_EQ(
            Component(DumpsOf(run, "Canvas/Win/SkinPopup/Panel/Title")[0], "TextLabel")["text"],
            c.title);
    }
}

TEST(PlayScenariosTest, TheWorkshopEndsOnAPopupWithTheWayBack) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-workshop-end.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto end = DumpsOf(run, "Screens/End");
    // Only some dump is required, not an exact number, because dumped children of the popup would
    // match the same path.
    ASSERT_FALSE(end.empty());
    EXPECT_TRUE(end[0]["active"]);
    // The workshop's own load is not in this list, as its line carries no number, so both entries
    // are loads of numbered scenes.
    ASSERT_GE(run.scenes.size(), 2u);
    EXPECT_EQ(run.scenes.back(), 1);  // the saved level, a new game's first
    EXPECT_TRUE(DumpsOf(run, "Canvas/Main")[0]["active"]);
}

TEST(PlayScenariosTest, AStrikesPartFlashesOnTheGridThenFliesOffTheCar) {
    TestSupport::TempDir data("play");
    // --reset-progress is repeated because this list takes the place of Play's default.
    const Played run = Play(data, "play-loss-mark.txt", {"--reset-progress", "--level", "3"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The level started with --level is the level shown, on a fresh save too.
    for (auto [label, shown] :
         {std::pair{"Canvas/Main/Info/Level", "LEVEL 3"}, {"Canvas/Progress/Level/Value", "3"}}) {
        const auto text = DumpsOf(run, label);
        ASSERT_EQ(text.size(), 1u) << label;
        EXPECT_EQ(Component(text[0], "TextLabel")["text"], shown) << label;
    }
    const auto icon = DumpsOf(run, P + "Simple");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FALSE(Component(icon[0], "LossMark").is_null()) << "no mark before the strike";
    // Index 1 is the green channel: a white or pale icon has it high, so a value under a half
    // marks the red flash.
    EXPECT_LT(Component(icon[0], "Image")["color"][1].get<float>(), 0.5f) << "not red";
    const auto model = DumpsOf(run, "Player/Car/Details/Simple");
    // The first dump is taken during the flash and the second after the strike, so the part must
    // be on the car in one and off it in the other.
    ASSERT_EQ(model.size(), 2u);
    EXPECT_TRUE(model[0]["activeInHierarchy"]) << "marked while still on the car";
    EXPECT_FALSE(model[1]["activeInHierarchy"]);
    const auto flying = DumpsOf(run, "SimpleFlying");
    ASSERT_EQ(flying.size(), 1u);
    // Compared with the height of the model that was switched off, so the piece must have risen
    // more than half a unit above its place on the car.
    EXPECT_GT(flying[0]["position"][1].get<float>(), model[1]["position"][1].get<float>() + 0.5f);
    EXPECT_FALSE(Component(flying[0], "VisualOnly").is_null());
    // Null means the component is not there: the flying piece has no box of its own to collide
    // with.
    EXPECT_TRUE(Component(flying[0], "BoxCollider").is_null());
}

TEST(PlayScenariosTest, ATouchsPartFlashesOnTheGridBeforeTheTouch) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-touch-mark.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto icon = DumpsOf(run, P + "Simple");
    ASSERT_EQ(icon.size(), 1u);
    EXPECT_FALSE(Component(icon[0], "LossMark").is_null()) << "no mark before the touch";
    const auto model = DumpsOf(run, "Player/Car/Details/Simple");
    ASSERT_EQ(model.size(), 2u);
    EXPECT_TRUE(model[0]["activeInHierarchy"]) << "marked while still on the car";
    EXPECT_FALSE(model[1]["activeInHierarchy"]);
    // Exactly one copy flies off, so the touch is neither without its effect nor counted twice.
    EXPECT_EQ(DumpsOf(run, "SimpleFlying").size(), 1u);
}

TEST(PlayScenariosTest, APartTakenFromThePlayersHandLeavesNoCellRed) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-held-part-lost.txt", {"--reset-progress", "--level", "3"});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto home = DumpsOf(run, P + "Grid/Cell_0_3");
    // Three moments of the same cell: at rest, while it flashes under the held part, and after the
    // part is lost.
    ASSERT_EQ(home.size(), 3u);
    // The resting colour is read from the run instead of being written here, so a change of the
    // grid's colour does not break the test. It is also used for Cell_0_2, which needs both cells
    // to share one resting colour.
    const Json own = Component(home[0], "Image")["color"];
    // An assertion, because a cell that never turned red would make the final colour check pass
    // for nothing.
    ASSERT_LT(Component(home[1], "Image")["color"][1].get<float>(), 0.5f)
        << "the roof's cell was not flashing red when the crate was taken up";
    const auto model = DumpsOf(run, "Player/Car/Details/Simple");
    ASSERT_EQ(model.size(), 1u);
    // Likewise, the cells say nothing about a lost part unless the strike really took the crate
    // from the car.
    ASSERT_FALSE(model[0]["activeInHierarchy"]) << "the strike did not take the held crate";
    EXPECT_EQ(Component(home[2], "Image")["color"], own) << "the roof's cell stays red";
    const auto next = DumpsOf(run, P + "Grid/Cell_0_2");
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(Component(next[0], "Image")["color"], own) << "where it was taken from";
}

TEST(PlayScenariosTest, TheMainScreenShowsTheSavedCarBeforeStart) {
    TestSupport::TempDir data("play");
    const Played run = Play(data, "play-main-car.txt");
    ASSERT_EQ(run.code, 0) << run.err;
    ASSERT_EQ(run.scenes.back(), 2);
    const auto car = DumpsOf(run, "Player/Car");
    // One dump before START and one after it, which is why the same path is expected first off and
    // then on.
    ASSERT_EQ(car.size(), 2u);
    EXPECT_FALSE(car[0]["activeInHierarchy"]) << "the vehicle is off until START";
    EXPECT_TRUE(car[1]["activeInHierarchy"]);
    // The parts' models, one level under the parts container, in order.
    auto parts = [&run](const std::string& container) {
        std::vector<std::string> names;
        for (const auto& j : run.lines) {
            const std::string path = j.value("path", "");
            // Dumps are skipped so that a part both dumped and listed in a tree is not counted
            // twice. A tree printed twice would still double the names.
            if (j.contains("name") || path.rfind(container, 0) != 0) continue;
            const std::string rest = path.substr(container.size());
            // With "CarPreview/Details/" as container, ".../Body100" leaves "Body100" and is kept,
            // while ".../Body100/Cabin" leaves a slash and is dropped. The container must end in a
            // slash, or each rest would begin with one and nothing would be kept.
            if (!rest.empty() && rest.find('/') == std::string::npos) names.push_back(rest);
        }
        return names;
    };
    const auto shown = parts("CarPreview/Details/");
    // Two wheels share one name, so the list keeps duplicates; a set would hide a lost wheel.
    EXPECT_EQ(shown, (std::vector<std::string>{"Body100", "Simple", "Gatling", "Wheel", "Wheel"}));
    // Order counts as well: the preview must list the same parts in the same sequence as the car
    // that is driven.
    EXPECT_EQ(shown, parts("Player/Car/Details/"));
}

}  // namespace
