#include <gtest/gtest.h>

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
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--fps", "-1"}, {"--fps", "fast"}, {"--fps"}, {"--vsync", "yes"}, {"--vsync"}}) {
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
    EXPECT_NE(r.out.find("Frame stats: 30 frames; frame (wall clock) median "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("our part (CPU) median "), std::string::npos) << r.out;
}

}  // namespace
