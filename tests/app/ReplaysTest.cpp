#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Hash64.h"
#include "app/ReplayFile.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

// A recording in tests/replays/, made by playing in a real window
// (scripts/tools/record_replays.sh), with what its replay must end in besides the recorded state:
// log lines, and the saved progress.
struct Recording {
    std::string name;
    std::vector<std::string> logLines;
    // Text settings.json must hold after the replay; empty: the progress as it started.
    std::vector<std::string> savedProgress;
};

std::ostream& operator<<(std::ostream& out, const Recording& r) {
    return out << r.name;
}

const std::vector<Recording> kRecordings = {
    // Won through both popups and NEXT: level 2 loaded, the level and the parts saved.
    {"level1-win",
     {"Destroyed: Sand1", "The game's stopped", "Scene loaded: 2"},
     {"\"Level\": 2", "\"gridInventory\": \"{\\\"items\\\":[211,200]"}},
    // The same won with the window's keyboard alone, to the same state.
    {"level1-keys",
     {"Destroyed: Sand1", "The game's stopped", "Scene loaded: 2"},
     {"\"Level\": 2", "\"gridInventory\": \"{\\\"items\\\":[211,200]"}},
    // Lost at the gap and retried: level 1 again, nothing saved.
    {"level1-lose-retry", {"Destroyed: Sand1", "The game's stopped"}, {}},
    // The gun from the pickup shoots the monster.
    {"level3-gun-monster", {"Scene loaded: 3", "The game's started"}, {}},
    {"workshop", {"Scene loaded: Scenes/Workshop", "Sell. Price: 40"}, {}},
};

std::filesystem::path FileOf(const Recording& r) {
    return std::filesystem::path(SCRAPDASH_TESTS_DIR) / "replays" / (r.name + ".json");
}

std::string Expected(const App::Replay& replay) {
    return "Replay: " + std::to_string(replay.frames) + " frames, " +
           std::to_string(replay.checks.size() + 1) + " checks matched, state " +
           App::Hash64::Hex(replay.state) + "\n";
}

// The last line of the run's standard output.
std::string LastLine(const std::string& out) {
    const size_t end = out.size() > 0 && out.back() == '\n' ? out.size() - 1 : out.size();
    const size_t start = out.rfind('\n', end - 1);
    return out.substr(start == std::string::npos ? 0 : start + 1);
}

class ReplaysTest : public testing::TestWithParam<Recording> {};

}  // namespace

// Each recording replays headless to its recorded state, leaves the saved progress the play
// left, and says the same drawn offscreen and at two other screen sizes.
TEST_P(ReplaysTest, PlaysBackToTheRecordedStateAtAnySize) {
    const Recording& rec = GetParam();
    App::Replay replay;
    std::string error;
    ASSERT_TRUE(App::ReplayFile::Read(FileOf(rec), replay, error)) << error;

    TestSupport::TempDir dir;
    auto run = TestSupport::RunApp({"--headless", "--log", "--replay", FileOf(rec).string(),
                                    "--data-dir", (dir / "data").string()});
    // A changed game or content makes every recording stale, by design: record them again.
    ASSERT_EQ(run.code, 0) << LastLine(run.out) << run.err
                           << "(after a change to the game or to content/ on purpose, record "
                              "the replays again: bash scripts/tools/record_replays.sh)";
    EXPECT_EQ(LastLine(run.out), Expected(replay));
    for (const std::string& line : rec.logLines)
        EXPECT_NE(run.out.find(line), std::string::npos) << "no log line " << line;
    const std::string saved = dir.Read("data/settings.json");
    if (rec.savedProgress.empty()) {
        EXPECT_EQ(Engine::Json::parse(saved), replay.progress);
    }
    for (const std::string& text : rec.savedProgress)
        EXPECT_NE(saved.find(text), std::string::npos) << text << " not in " << saved;

    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Drawn offscreen in a smaller window (drawing costs; the smaller the quicker), and headless
    // on a larger screen.
    const std::vector<std::vector<std::string>> others = {{"--screen", "360x640"},
                                                          {"--headless", "--screen", "1080x1920"}};
    for (auto args : others) {
        args.insert(args.end(), {"--replay", FileOf(rec).string()});
        auto other = TestSupport::RunApp(args);
        EXPECT_EQ(other.code, 0) << other.err;
        EXPECT_EQ(LastLine(other.out), Expected(replay)) << args.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplaysTest, testing::ValuesIn(kRecordings),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });
