/*
 * Feeds the script runner texts with odd control characters or out-of-range numbers. Each row goes
 * through one test: with an expected error, LoadText must fail and its message must hold that
 * fragment; without one, the script must load, end with exit code 0 and take the stated number of
 * frames. A refused row returns before a runtime is made, so none of its commands run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

// Lines that once crashed the runner or could exhaust the machine; each loads as blanks
// or is refused at load with one message naming the line.
struct ScriptText {
    const char* name;
    // A std::string built with a length where needed: the NulByte row passes 15 so that the zero
    // byte and the newline after it stay in the text.
    std::string text;
    const char* error;  // empty: loads
    int frames;         // frames it takes when it loads
};

class ScriptBoundsTest : public ::testing::TestWithParam<ScriptText> {};

TEST_P(ScriptBoundsTest, LoadsAsBlanksOrIsRefusedAtLoad) {
    App::ScriptRunner script;
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    const bool loaded = script.LoadText(GetParam().text, "play.txt", error);
    if (*GetParam().error) {
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(loaded) << error;
    auto runtime = TestSupport::MakeRuntime({}, SCRAPDASH_FIXTURES_DIR "/UI");
    int frames = 0;
    // The cap of 100 ends the test if a script never finishes. Finished is asked between
    // BeforeFrame and Step, so frames counts completed steps: a blank script is done at the first
    // BeforeFrame and scores 0, and CrlfFile scores 2 + 1 = 3.
    for (; frames < 100; ++frames) {
        script.BeforeFrame(*runtime, nullptr);
        if (script.Finished()) break;
        runtime->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(script.ExitCode(), 0) << err.str();
    EXPECT_EQ(frames, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptBoundsTest,
    ::testing::Values(
        ScriptText{"VerticalTab", "\v\n", "", 0}, ScriptText{"FormFeed", "\f\n", "", 0},
        ScriptText{"StrayCarriageReturn", "\r\n\r\r\n", "", 0},
        ScriptText{"CrlfFile", "frames 2\r\n\v frames\f1 \r\n", "", 3},
        ScriptText{"OtherControlCharacter", "log a\x01z\n", "play.txt:1: control character 1", 0},
        ScriptText{"NulByte", std::string("frames 1\nlog \0\n", 15),
                   "play.txt:2: control character 0", 0},
        ScriptText{"DragStepsBeyondBound", "drag A B 100000000\n", "from 1 to 1000", 0},
        ScriptText{"FramesBeyondBound", "frames 1000001\n", "from 0 to 1000000", 0},
        ScriptText{"FramesOverflow", "frames 99999999999999999999999\n", "frame count", 0},
        ScriptText{"WaitBeyondBound", "wait 3601\n", "from 0 to 3600", 0},
        ScriptText{"WaitHuge", "wait 1e308\n", "from 0 to 3600", 0},
        ScriptText{"PointBeyondBound", "press 1e300 5\n", "beyond 100000 pixels", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
