#include <gtest/gtest.h>

#include <string>

#include "app/ReplayFile.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {
std::string Scenario(const std::string& name) {
    return std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/" + name;
}
}  // namespace

// A scenario's taps and drags are recorded like the mouse's: the recording replays to the same
// state, and the same seed and inputs record the same file to the byte.
TEST(RecordTest, AScriptedRunRecordsAndReplays) {
    TestSupport::TempDir dir;
    for (const char* name : {"a.json", "b.json"}) {
        auto run = TestSupport::RunApp({"--headless", "--reset-progress", "--data-dir",
                                        (dir / name).string() + ".data", "--seed", "99", "--record",
                                        (dir / name).string(), "--script",
                                        Scenario("screens-level1-lose.txt")});
        ASSERT_EQ(run.code, 0) << run.err;
    }
    EXPECT_EQ(dir.Read("a.json"), dir.Read("b.json"));
    App::Replay replay;
    std::string error;
    ASSERT_TRUE(App::ReplayFile::Read(dir / "a.json", replay, error)) << error;
    EXPECT_EQ(replay.seed, 99u);
    EXPECT_EQ(replay.screenWidth, 540);
    EXPECT_GT(replay.events.size(), 10u);
    auto back = TestSupport::RunApp({"--headless", "--replay", (dir / "a.json").string()});
    EXPECT_EQ(back.code, 0) << back.out;
    EXPECT_NE(back.out.find("checks matched"), std::string::npos) << back.out;
}

// A scenario that changes the game by its own commands cannot be recorded: its replay could
// not give those back.
TEST(RecordTest, RefusesScenariosWithGameCommands) {
    TestSupport::TempDir dir;
    auto run = TestSupport::RunApp({"--headless", "--record", (dir / "r.json").string(), "--script",
                                    Scenario("course-gun-kills.txt")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.err.find("uses \"tray-add\""), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "r.json"));
}
