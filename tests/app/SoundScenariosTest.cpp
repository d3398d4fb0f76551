/*
 * Plays scripted games through the whole app and checks the sounds they report. Play builds the
 * arguments and runs one scenario, SoundLines turns its output into JSON records, and the tests
 * then count those records by sound and node or compare their volumes and pitches. Most
 * expectations sit in the kScenarios table, which one parameterised test walks through; the tests
 * after it cover rising pitch, the sound and music switches, and --mute. Each test uses a data
 * folder of its own, so progress and settings don't carry over from one to another.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// The sound scenarios (tests/scenarios/sound-*.txt), played headless from a new game: the
// `sounds` lines say which sounds each event started, on which node and how loud.
namespace {

using Json = nlohmann::json;

// How many `sounds` lines name this sound on a node whose path begins with `node`.
struct Heard {
    std::string name;
    // An empty prefix matches every node, so an empty node with 0 and 0 says that the sound starts
    // nowhere in the run.
    std::string node;
    // Both bounds are inclusive; equal ones ask for an exact count.
    int least;
    int most;
};

struct Scenario {
    std::string file;
    // With 0 the --level option is left out and the app picks the level itself.
    int level;
    std::vector<Heard> heard;
};

// Lets GoogleTest name the scenario's file when it prints the parameter, where it would otherwise
// print the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Scenario& s) {
    return os << s.file;
}

std::vector<Json> SoundLines(const std::string& out) {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Searching backwards from position 0 can match just at the start of the line, so this is
        // a prefix test. Other JSON lines, such as those that begin with another key, are passed
        // over.
        if (line.rfind("{\"name\"", 0) != 0) continue;
        Json j = Json::parse(line, nullptr, false);
        // A line that is cut short or has no volume is dropped here, so the tests can read that
        // key without checking for it.
        if (!j.is_discarded() && j.contains("volume")) lines.push_back(j);
    }
    return lines;
}

int Count(const std::vector<Json>& lines, const Heard& want) {
    int n = 0;
    for (const auto& j : lines)
        if (j["name"] == want.name && j["node"].get<std::string>().rfind(want.node, 0) == 0) ++n;
    return n;
}

// The caller owns the data folder, so it outlives the run and its settings.json can be read
// afterwards. Arguments in more go last.
TestSupport::AppResult Play(const std::string& file, int level, const std::string& dataDir,
                            std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", dataDir, "--script",
                                  std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/" + file};
    if (level > 0) args.insert(args.end(), {"--level", std::to_string(level)});
    args.insert(args.end(), more.begin(), more.end());
    return TestSupport::RunApp(args);
}

class SoundScenariosTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(SoundScenariosTest, EachEventStartsItsSound) {
    const Scenario& s = GetParam();
    TestSupport::TempDir data("sound");
    const auto r = Play(s.file, s.level, data.Path().string());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = SoundLines(r.out);
    // Uses EXPECT, so one run reports each sound whose count is off, not just the first.
    for (const auto& want : s.heard) {
        const int n = Count(lines, want);
        EXPECT_GE(n, want.least) << want.name << " on " << want.node;
        EXPECT_LE(n, want.most) << want.name << " on " << want.node;
    }
}

// An upper bound for sounds whose exact number doesn't matter: the gun must fire at least 3 times.
constexpr int kMany = 1000;

// Rows are told apart by sound and node together, so Tap can appear once for each button.
// Scenarios mirror each other through their zero rows: the win has PlankHold once and FallGap
// nowhere, the loss the other way round; the monster leaps and doesn't die in one level 3 run, and
// dies without leaping in the other.
const std::vector<Scenario> kScenarios = {
    {"sound-level1-win.txt",
     0,
     {{"MenuMusic", "Canvas/Main", 1, 1},
      {"Tap", "Canvas/Main/StartButton", 1, 1},
      {"RunMusic", "Canvas/Progress", 1, 1},
      {"Pick", "Player/Canvas/Construct/Tray/Viewport/Content/Wheel", 1, 1},
      {"Attach", "Player/Canvas/Construct/Grid", 2, 2},
      {"Tap", "Player/Canvas/Construct/DoneButton", 1, 1},
      {"Engine", "Player/Car", 1, 1},
      {"SandScatter", "Course/Sand1", 1, 1},
      {"Coin", "Canvas/CoinFlight", 20, 20},
      {"Pickup", "Course/Pickup1", 1, 1},
      {"PlankHold", "Course/Fall1", 1, 1},
      {"FallGap", "", 0, 0},
      {"Finish", "Course/Finish", 1, 1},
      {"WinFill", "Canvas/Win", 1, 1},
      {"Tap", "Canvas/Win/SkinPopup/Panel/OkButton", 1, 1},
      // A row for each part kind the car finished with: the body, the wheel, the ramp.
      {"ScoreRow", "Canvas/Win/ScorePopup/Panel/Rows/Row", 3, 3},
      {"PartLost", "", 0, 0}}},
    {"sound-level1-lose.txt",
     0,
     {{"FallGap", "Course/Fall1", 1, 1},
      {"PlankHold", "", 0, 0},
      {"Lose", "Canvas/Lose", 1, 1},
      {"Finish", "", 0, 0}}},
    {"sound-rock.txt",
     2,
     {{"RockCrunch", "Course/Rock1", 1, 1}, {"Coin", "Canvas/CoinFlight", 10, 10}}},
    {"sound-fire.txt",
     2,
     {{"HydrantSpray", "Player/Car/Details/Hydrant/Aim", 4, 4},
      {"FireHiss", "Course/Fire1", 1, 1},
      {"AttachDetached", "Player/Canvas/Construct/Grid", 0, 0}}},
    {"sound-monster.txt",
     3,
     {{"MonsterLeap", "Course/Enemy1/Monster", 1, 1},
      {"MonsterStrike", "Course/Enemy1/Monster", 2, 2},
      {"PartLost", "Player", 2, 2},
      {"MonsterDeath", "", 0, 0}}},
    {"sound-gun.txt",
     3,
     {{"GunShot", "Player/Car/Details/Gatling", 3, kMany},
      {"MonsterDeath", "Course/Enemy1/Monster", 1, 1},
      {"MonsterLeap", "", 0, 0}}},
    {"sound-shop.txt",
     0,
     {{"Pick", "Player/Canvas/Construct/Tray/Viewport/Content/Simple", 1, 1},
      {"AttachDetached", "Player/Canvas/Construct/Grid", 1, 1},
      {"Sale", "Player/Canvas/Construct/Sell", 1, 1},
      {"Tap", "Player/Canvas/Construct/Tray/UpgradeButton", 1, 1},
      {"Upgrade", "Player/Canvas/Construct/Tray", 1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, SoundScenariosTest, ::testing::ValuesIn(kScenarios));

TEST(SoundScenarios, EachCoinOfAFlightRingsHigherThanTheOneBefore) {
    TestSupport::TempDir data("sound");
    const auto r = Play("sound-rock.txt", 2, data.Path().string());
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<double> pitches;
    for (const auto& j : SoundLines(r.out))
        if (j["name"] == "Coin") pitches.push_back(j["pitch"].get<double>());
    // Ten is the count the table gives for this scenario's coins. It is asserted first because
    // front needs a pitch to read.
    ASSERT_EQ(pitches.size(), 10u);
    EXPECT_DOUBLE_EQ(pitches.front(), 1.0);
    // Strictly greater: two coins in a row at the same pitch fail.
    for (size_t i = 1; i < pitches.size(); ++i) EXPECT_GT(pitches[i], pitches[i - 1]) << i;
}

// The volume of every `sounds` line of that name, in order.
std::vector<double> Volumes(const std::vector<Json>& lines, const std::string& name) {
    std::vector<double> out;
    for (const auto& j : lines)
        if (j["name"] == name) out.push_back(j["volume"].get<double>());
    return out;
}

TEST(SoundScenarios, TheSwitchesSilenceTheirSoundsAndAreKept) {
    TestSupport::TempDir data("sound");
    const auto r = Play("sound-toggles.txt", 0, data.Path().string());
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = SoundLines(r.out);
    // A switched-off sound is still reported, at volume 0. Comparing with a one-element list
    // checks both that it was started once and that it was silent.
    EXPECT_EQ(Volumes(lines, "Pick"), std::vector<double>{0.0});
    EXPECT_EQ(Volumes(lines, "RunMusic"), std::vector<double>{0.0});
    // The pause popup's switch turned the sound back on: its RESUME tap is heard.
    const auto taps = Volumes(lines, "Tap");
    // Without a Tap line the call to back below would have nothing to read.
    ASSERT_FALSE(taps.empty());
    EXPECT_EQ(taps.back(), 1.0);
    for (const char* label : {"\"SOUND OFF\"", "\"MUSIC OFF\"", "\"SOUND ON\""})
        EXPECT_NE(r.out.find(label), std::string::npos) << label;
    // Read after the run has ended, to show that the choices reached the disk: sound was switched
    // off and on again, so it is kept as 1, while music stays at 0.
    const Json settings = Json::parse(data.Read("settings.json"), nullptr, false);
    EXPECT_EQ(settings["ints"]["Sound"], 1) << settings;
    EXPECT_EQ(settings["ints"]["Music"], 0) << settings;
}

TEST(SoundScenarios, MuteSilencesEverySound) {
    TestSupport::TempDir data("sound");
    const auto r = Play("sound-shop.txt", 0, data.Path().string(), {"--mute"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = SoundLines(r.out);
    // The loop below would pass on an empty list, so the run must first prove that it reported
    // sounds at all.
    ASSERT_FALSE(lines.empty());
    for (const auto& j : lines) EXPECT_EQ(j["volume"].get<double>(), 0.0) << j.dump();
}

}  // namespace
