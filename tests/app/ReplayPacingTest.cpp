#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/FrameClock.h"
#include "app/FrameDriver.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

namespace {

class StepClock : public App::FrameClock {
public:
    double Seconds() override { return now; }
    double now = 0.0;
};

struct Played {
    std::string line;
    int code = 0;
    long passes = 0;
    long mostFramesInAPass = 0;
    long passesWithoutFrames = 0;
};

// Plays the recording through the frame loop as a window would, each pass `nextPass()`
// seconds of wall clock after the one before.
template <class NextPass>
Played PlayPaced(const App::Replay& replay, NextPass nextPass) {
    TestSupport::TempDir dir;
    auto runtime = TestSupport::MakeRuntime(dir / "data", SCRAPDASH_CONTENT_DIR, replay.seed);
    runtime->Settings().DeleteAll();
    EXPECT_TRUE(runtime->Settings().FromJson(replay.progress.dump()));
    App::ReplayPlayer player(*runtime, replay);
    runtime->Scenes().LoadNow(0);
    StepClock clock;
    App::FrameDriver driver(*runtime, nullptr, &clock);
    driver.SetWatcher(&player);
    Played played;
    for (bool goesOn = true; goesOn; ++played.passes) {
        const long before = driver.Frames();
        goesOn = driver.Tick();
        const long frames = driver.Frames() - before;
        played.mostFramesInAPass = std::max(played.mostFramesInAPass, frames);
        played.passesWithoutFrames += frames == 0;
        clock.now += nextPass(played.passes);
    }
    played.code = player.Finish(driver.Frames(), played.line);
    return played;
}

}  // namespace

// Frames drawn 2 to 80 ms apart at random, with a stall of a second among them, play the
// recorded game exactly as steady pacing does: wall-clock time never reaches the game.
TEST(ReplayPacingTest, JitteredPacingPlaysTheSameGame) {
    App::Replay replay;
    std::string error;
    ASSERT_TRUE(App::ReplayFile::Read(
        std::filesystem::path(SCRAPDASH_TESTS_DIR) / "replays" / "level1-win.json", replay, error))
        << error;
    const Played steady = PlayPaced(replay, [](long) { return 1.0 / 30.0; });
    std::mt19937 random(16);
    std::uniform_real_distribution<double> length(0.002, 0.080);
    const Played jittered =
        PlayPaced(replay, [&](long pass) { return pass == 400 ? 1.0 : length(random); });

    EXPECT_EQ(steady.code, 0) << steady.line;
    EXPECT_EQ(jittered.code, 0) << jittered.line;
    EXPECT_EQ(jittered.line, steady.line);
    // The pacing did differ: passes with no frame, passes with several, the stall's catch-up.
    EXPECT_NE(jittered.passes, steady.passes);
    EXPECT_GT(jittered.passesWithoutFrames, 0);
    EXPECT_EQ(jittered.mostFramesInAPass,
              static_cast<long>(App::FrameDriver::kMaxCatchUpSeconds * 30.0));
}
