/*
 * Checks the command line flags for frame pacing and drawing, then what --frame-stats prints when
 * a whole run ends. Good values are read from the options the parser returns, while bad ones go
 * through a full app run to see its exit code and error text. The runs that print stats keep their
 * data in a temporary folder, and their output is searched for fixed fragments, because the
 * measured times differ from run to run.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CommandLine.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

TEST(PacingFlags, ParseAndRefuseBadValues) {
    const auto good = App::ParseCommandLine({"--fps", "0", "--vsync", "off", "--frame-stats"});
    ASSERT_TRUE(good.error.empty()) << good.error;
    EXPECT_EQ(good.options.fps, 0);
    EXPECT_EQ(good.options.vsync, false);
    EXPECT_TRUE(good.options.frameStats);
    EXPECT_EQ(App::ParseCommandLine({"--fps", "144"}).options.fps, 144);
    EXPECT_EQ(App::ParseCommandLine({"--vsync", "on"}).options.vsync, true);
    EXPECT_EQ(App::ParseCommandLine({"--samples", "4"}).options.samples, 4);
    EXPECT_EQ(App::ParseCommandLine({"--samples", "0"}).options.samples, 0);
    // "auto" is stored as 0, which no explicit scale can be mistaken for: even 0.1 is refused
    // below.
    EXPECT_EQ(App::ParseCommandLine({"--view-scale", "auto"}).options.viewScale, 0.0f);
    EXPECT_EQ(App::ParseCommandLine({"--view-scale", "0.5"}).options.viewScale, 0.5f);
    const auto safe = App::ParseCommandLine({"--safe-area", "47,0,34,0"}).options.safeArea;
    // The option is empty unless the flag was read, so this must hold before the dereference
    // below.
    ASSERT_TRUE(safe);
    EXPECT_EQ(*safe, (std::array<int, 4>{47, 0, 34, 0}));
    // A flag given last with no value is refused like a bad value. Numbers are not rounded to a
    // near one: 3 samples fail although 0 and 4 pass.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--fps", "-1"},
                                                                  {"--fps", "fast"},
                                                                  {"--fps"},
                                                                  {"--vsync", "yes"},
                                                                  {"--vsync"},
                                                                  {"--samples", "3"},
                                                                  {"--samples", "8"},
                                                                  {"--samples"},
                                                                  {"--view-scale", "2"},
                                                                  {"--view-scale", "0.1"},
                                                                  {"--view-scale", "half"},
                                                                  {"--safe-area", "47,0,34"},
                                                                  {"--safe-area", "47,0,34,-1"},
                                                                  {"--safe-area", "a,b,c,d"}}) {
        const auto r = TestSupport::RunApp(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("Usage: scrapdash"), std::string::npos) << args[0];
    }
}

TEST(FrameStats, ARunPrintsItsFrameCountAndTimesAtExit) {
    TestSupport::TempDir data("scrapdash-stats");
    const auto r = TestSupport::RunApp(
        {"--headless", "--frames", "30", "--frame-stats", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The text stops just before the first measured time, so only the frame count is pinned, and
    // it must equal the --frames bound.
    EXPECT_NE(r.out.find("Frame stats: 30 frames; frame (wall clock) median "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("our part (CPU) median "), std::string::npos) << r.out;
    // A headless run draws nothing, so both counts are exactly 0 and can be matched as numbers.
    EXPECT_NE(r.out.find("draw calls median 0 (the UI's 0)"), std::string::npos) << r.out;
}

// Drawn (offscreen, for the picture), the step, the rendering and the swap are told apart, with the
// draw calls: the main screen's UI is one of them per canvas (the level's and the car's).
TEST(FrameStats, ADrawnRunSplitsRenderingAndSwapAndCountsDrawCalls) {
    // Set before the runs so that SDL finds it when it picks a video driver. The last argument
    // replaces a value already in the environment, and the setting outlasts this test.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TestSupport::TempDir data("scrapdash-stats-drawn");
    // The UI's draw calls must stay at 2 with and without multisampling. Both runs share one data
    // folder, so the second starts with what the first left there.
    for (const char* samples : {"0", "4"}) {
        const auto r = TestSupport::RunApp({"--frames", "10", "--frame-stats", "--samples", samples,
                                            "--mute", "--data-dir", data.Path().string(),
                                            "--screenshot", (data.Path() / "shot.png").string()});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("Frame parts: rendering (wall clock) median "), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find("; swap (wall clock) median "), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("(the UI's 2)"), std::string::npos) << samples << ": " << r.out;
    }
}

}  // namespace
