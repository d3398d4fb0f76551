/*
 * Checks the replay format's writer and parser against each other and against damaged text. One
 * small recording serves throughout: it is turned into text and parsed back, its text is spoiled
 * one spot at a time to provoke refusals, and it is written to disk and read again. Because the
 * unspoiled text is shown to parse, a refusal of a spoiled copy comes from the changed spot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "support/TestRuntime.h"

namespace {

// The values are ones a careless round trip would damage. The seed is the largest unsigned 64-bit
// number, which neither a double nor a signed 64-bit integer can hold, and the content hash begins
// with a zero digit that its 16-digit text must keep.
App::Replay Small() {
    App::Replay r;
    r.game = "0.1.0";
    r.content = 0x0123456789abcdefull;
    r.seed = 18446744073709551615ull;
    r.progress = Engine::Json::parse(R"({"ints":{"Level":2},"floats":{},"strings":{}})");
    r.screenWidth = 540;
    r.screenHeight = 960;
    r.level = 3;
    r.frames = 61;
    // Two events share frame 12: frames may repeat but not go back, so moving the last event from
    // 40 to 5 is refused. 1.0 / 3 has no finite decimal form and comes back equal only if enough
    // digits are written.
    r.events = {{1, {App::InputEvent::Kind::FocusGained}},
                {12, {App::InputEvent::Kind::Press, 0.5, 1.0 / 3}},
                {12, {App::InputEvent::Kind::Release, -0.25, 1.5}},
                {40, {App::InputEvent::Kind::Back}}};
    // Checks fall every 30 frames, so 61 frames need exactly two, at 30 and 60. Changing `frames`
    // here means changing this list too.
    r.checks = {{30, 1}, {60, 0xfedcba9876543210ull}};
    r.state = 42;
    return r;
}

// Changes the first match only. If `from` is missing the test is marked failed, so a case cannot
// quietly run on undamaged text after the format's spelling changes.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// What is written reads back the same, numbers to the last bit.
TEST(ReplayFileTest, ReadsBackWhatItWrites) {
    const App::Replay r = Small();
    App::Replay back;
    std::string problem;
    ASSERT_TRUE(App::ReplayFile::Parse(App::ReplayFile::Text(r), back, problem)) << problem;
    EXPECT_EQ(back.game, r.game);
    EXPECT_EQ(back.content, r.content);
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.progress, r.progress);
    EXPECT_EQ(back.level, 3);
    EXPECT_FALSE(back.workshop);
    EXPECT_EQ(back.frames, 61);
    // Stops the test here if events were lost, since the lines below index into the list.
    ASSERT_EQ(back.events.size(), 4u);
    EXPECT_EQ(back.events[1].input.y, 1.0 / 3);
    EXPECT_EQ(back.events[2].input.x, -0.25);
    EXPECT_EQ(back.events[3].input.kind, App::InputEvent::Kind::Back);
    ASSERT_EQ(back.checks.size(), 2u);
    EXPECT_EQ(back.checks[1].state, 0xfedcba9876543210ull);
    EXPECT_EQ(back.state, 42u);
}

// A damaged file is refused with what is wrong and where, never half read.
TEST(ReplayFileTest, RefusesDamagedFiles) {
    const std::string good = App::ReplayFile::Text(Small());
    struct Case {
        std::string text;
        std::string problem;
    };
    // Near-identical inputs can fail at different stages. 1e999 overflows a double, so the JSON
    // parser itself rejects it, while 1e300 is a valid number that only the coordinate check
    // refuses. Likewise 10000001 is one past the frame limit, and the twenty-digit count does not
    // even fit 64 bits. The last case is well-formed JSON, 70 arrays deep, refused for its
    // nesting.
    const std::vector<Case> cases = {
        {good.substr(0, good.size() / 2), "is not valid JSON"},
        {"", "is not valid JSON"},
        {"[1,2]", "not a JSON object"},
        {"{}", "no \"replay\" format number"},
        {Replace(good, "\"replay\":1", "\"replay\":2"),
         "is replay format 2; this game reads format 1"},
        {Replace(good, "\"game\":\"0.1.0\"", "\"game\":7"), "\"game\" is not a version text"},
        {Replace(good, "0123456789abcdef", "0123456789ABCDEF"), "\"content\" is not 16 hex digits"},
        {Replace(good, "\"seed\":18446744073709551615", "\"seed\":-1"),
         "\"seed\" is not a whole number"},
        {Replace(good, "\"seed\":18446744073709551615", "\"seed\":1e3"),
         "\"seed\" is not a whole number"},
        {Replace(good, "\"screen\":[540,960]", "\"screen\":[540,0]"),
         "\"screen\" is not [width, height]"},
        {Replace(good, "\"options\":{\"level\":3}", "\"options\":{\"level\":\"3\"}"),
         "\"options\" has a bad \"level\""},
        {Replace(good, "\"frames\":61", "\"frames\":99999999999999999999"),
         "\"frames\" is not a whole number from 0 to 10000000"},
        {Replace(good, "\"frames\":61", "\"frames\":10000001"),
         "\"frames\" is not a whole number from 0 to 10000000"},
        {Replace(good, "[40,\"back\"]", "[5,\"back\"]"),
         "\"events\"[3] is not [frame, kind, ...] with a frame from 12"},
        {Replace(good, "[40,\"back\"]", "[62,\"back\"]"),
         "\"events\"[3] is not [frame, kind, ...]"},
        {Replace(good, "[40,\"back\"]", "[40,\"jump\"]"), "\"events\"[3] has an unknown kind"},
        {Replace(good, "[40,\"back\"]", "[40,\"back\",1,2]"), "\"events\"[3] is not [frame, kind]"},
        {Replace(good, "[12,\"press\",0.5,", "[12,\"press\",\"x\","),
         "\"events\"[1] is not [frame, kind, x, y]"},
        {Replace(good, "[12,\"press\",0.5,", "[12,\"press\",1e300,"),
         "\"events\"[1] is not [frame, kind, x, y]"},
        {Replace(good, "[12,\"press\",0.5,", "[12,\"press\",1e999,"), "is not valid JSON"},
        {Replace(good, "[60,\"fedcba9876543210\"]", "[90,\"fedcba9876543210\"]"),
         "\"checks\"[1] is not [60, 16 hex digits]"},
        {Replace(good, ",\n[60,\"fedcba9876543210\"]", ""),
         "\"checks\" holds 1 checks; 61 frames have 2"},
        {Replace(good, "\"state\":\"000000000000002a\"", "\"state\":\"2a\""),
         "\"state\" is not 16 hex digits"},
        {Replace(good, "\"progress\"", "\"progres\""), "has no \"progress\""},
        {Replace(good, "\"progress\":{", "\"progress\":[{"), "is not valid JSON"},
        {std::string(70, '[') + std::string(70, ']'), "nest"},
    };
    for (const Case& c : cases) {
        App::Replay r;
        std::string problem;
        EXPECT_FALSE(App::ReplayFile::Parse(c.text, r, problem)) << c.problem;
        // Only part of the message has to match, so a case can leave out the wording around it.
        EXPECT_NE(problem.find(c.problem), std::string::npos) << "got: " << problem;
    }
}

// Reading a file names it; a missing or oversized one is a problem like any other.
TEST(ReplayFileTest, ReadingNamesTheFile) {
    TestSupport::TempDir dir;
    App::Replay r;
    std::string error;
    EXPECT_FALSE(App::ReplayFile::Read(dir / "none.json", r, error));
    EXPECT_EQ(error, (dir / "none.json").string() + " does not exist");
    // The write must succeed before the read below means anything. No .tmp file may remain beside
    // the finished one.
    ASSERT_TRUE(App::ReplayFile::Write(dir / "small.json", Small(), error)) << error;
    EXPECT_TRUE(App::ReplayFile::Read(dir / "small.json", r, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "small.json.tmp"));
}
