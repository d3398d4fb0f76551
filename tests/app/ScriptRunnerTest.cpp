/*
 * Plays short scripts and checks what they print, how they fail and how many frames they take.
 * Tests of output and errors go through RunScript, which runs the whole app and returns its exit
 * code and both streams; helpers then pick the JSON lines out of standard output. Tests of pacing,
 * of added commands and of kept nodes drive a ScriptRunner by hand over a test runtime, calling
 * BeforeFrame ahead of each Step as the app would. The expected paths, sizes and counts depend on
 * the fixture content under UI.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Json.h"
#include "engine/Core/Runtime.h"
#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

const std::string kContent = SCRAPDASH_FIXTURES_DIR "/UI";

using RunResult = TestSupport::AppResult;

// The whole app, in-process: headless, over the fixture content, with the script given.
RunResult RunScript(const std::string& script) {
    // The expected messages below begin with "play.txt", so the name the script is written under
    // is part of what the tests check.
    TestSupport::TempDir dir("scrapdash-script");
    dir.Write("play.txt", script);
    return TestSupport::RunApp({"--headless", "--content", kContent, "--data-dir",
                                dir.Path().string(), "--script", (dir / "play.txt").string()});
}

// Lines that don't start with a brace, such as log text, are skipped. With no JSON line at all the
// parse fails without throwing and gives a discarded value, which a caller can test for.
Engine::Json LastDump(const std::string& out) {
    std::istringstream lines(out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty() && line.front() == '{') last = line;
    return Engine::Json::parse(last, nullptr, false);
}

// Gives -1 when the node has no Button, so a missing component can't pass for a button that took
// no clicks.
int Clicks(const Engine::Json& dump) {
    for (auto& c : dump["components"])
        if (c["type"] == "Button") return c["clicks"].get<int>();
    return -1;
}

// StartButton is dumped last because LastDump sees just the final dump; the one of Locked has to
// be looked for in the raw output.
TEST(ScriptRunner, TapOnAButtonDeliversAClick) {
    const RunResult r = RunScript(
        "# a tap, then the state\n"
        "\n"
        "tap Canvas/Main/StartButton\n"
        "tap Canvas/Main/Locked\n"
        "dump Canvas/Main/Locked\n"
        "dump Canvas/Main/StartButton\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const Engine::Json dump = LastDump(r.out);
    ASSERT_FALSE(dump.is_discarded()) << r.out;
    EXPECT_EQ(dump["name"], "StartButton");
    EXPECT_EQ(dump["active"], true);
    EXPECT_EQ(Clicks(dump), 1);
    // 540x960 headless: the 400x160 button, 300 canvas units below the centre, at half scale.
    EXPECT_EQ(dump["position"], Engine::Json::parse("[270.0, 630.0, 0.0]"));
    // At half scale the button is 200x80, so it reaches 100 either side of 270 and 40 either side
    // of 630.
    EXPECT_EQ(dump["screenRect"], Engine::Json::parse("[170.0, 590.0, 370.0, 670.0]"));
    // StartButton reports one click here, so a count of zero in the output comes from the dump of
    // Locked.
    EXPECT_NE(r.out.find("\"clicks\":0"), std::string::npos) << "the locked button took no click";
}

// The release lands 5 pixels across and 2 down from the press, still inside the button's 170 to
// 370 by 590 to 670, and the pair counts as one click.
TEST(ScriptRunner, PressAndReleaseByCoordinatesClickToo) {
    const RunResult r =
        RunScript("press 270 630\nmove 275 632\nrelease 275 632\ndump Canvas/Main/StartButton\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(Clicks(LastDump(r.out)), 1);
}

struct BadCase {
    std::string script;
    std::string error;  // must appear on standard error
};

class ScriptErrors : public ::testing::TestWithParam<BadCase> {};

// A single newline on standard error means a single message: the script stops at the first bad
// line and reports nothing further.
TEST_P(ScriptErrors, StopWithExitCodeTwoNamingTheLine) {
    const RunResult r = RunScript(GetParam().script);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(GetParam().error), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptErrors,
    ::testing::Values(
        BadCase{"frames 1\n# fine so far\njump 3\n", "play.txt:3: unknown command \"jump\""},
        BadCase{"wait 1\ntap Canvas/Main/Nope\ndump Canvas\n",
                "play.txt:2: no node \"Canvas/Main/Nope\""},
        BadCase{"tap Canvas/Main/Hidden\n",
                "play.txt:1: node \"Canvas/Main/Hidden\" is not active"},
        BadCase{"press 10\n", "play.txt:1: expected \"press X Y\""},
        BadCase{"wait soon\n", "play.txt:1: wait: \"soon\" is not a number of seconds"},
        // A scenario that takes pictures renders offscreen even with --headless.
        BadCase{"screenshot /nonexistent-folder/shot.png\n", "play.txt:1: "}));

// The runner's pacing, driven like the app drives it.
class ScriptPacing : public ::testing::TestWithParam<std::pair<std::string, int>> {};

// The scene is loaded before the script starts because the tap and drag rows name nodes in it. As
// Finished is asked before each Step, the count is of steps the commands really used, and the cap
// of 1000 ends a script that hangs.
TEST_P(ScriptPacing, CommandsTakeTheirFrames) {
    auto runtime = TestSupport::MakeRuntime({}, kContent);
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    App::ScriptRunner script;
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    ASSERT_TRUE(script.LoadText(GetParam().first, "pace", error)) << error;
    int frames = 0;
    for (; frames < 1000; ++frames) {
        script.BeforeFrame(*runtime, nullptr);
        if (script.Finished()) break;
        runtime->Step(1.0f / 60.0f);
    }
    EXPECT_EQ(script.ExitCode(), 0) << err.str();
    EXPECT_EQ(frames, GetParam().second);
}

// At 60 steps a second, wait 0.5 takes 30 frames. A tap takes 2, and a drag takes 2 more than its
// step count, so 4 steps make 6. Dump and log take none, and both run within one BeforeFrame.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptPacing,
    ::testing::Values(std::pair{"frames 3", 3}, std::pair{"wait 0.5", 30},
                      std::pair{"tap Canvas/Main/StartButton", 2},
                      std::pair{"drag Canvas/Main/StartButton Canvas/Main/Locked 4", 6},
                      std::pair{"dump Canvas\nlog hello there", 0}));

TEST(ScriptRunner, GameCommandsPlugIntoTheTable) {
    App::ScriptRunner script;
    int seen = 0;
    // The command is added before the text that uses it is loaded. The count rises just when the
    // argument arrives as START_GAME, so a result of 1 shows both that the handler ran once and
    // that it got its argument.
    script.AddCommand("publish", {1, 1, "ID", nullptr,
                                  [&](App::ScriptRunner::Context&, const App::ScriptLine& line) {
                                      seen += line.args[0] == "START_GAME" ? 1 : 0;
                                  }});
    std::string error;
    ASSERT_TRUE(script.LoadText("publish START_GAME\n", "game", error)) << error;
    auto runtime = TestSupport::MakeRuntime({}, kContent);
    // One BeforeFrame is enough to run the command and finish the script, with no Step in between.
    script.BeforeFrame(*runtime, nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(script.Finished());
}

// Keeps the order of the output. A line that starts with a brace but doesn't parse stays in the
// list as a discarded value, so it still counts towards the size.
std::vector<Engine::Json> JsonLines(const std::string& out) {
    std::vector<Engine::Json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{')
            lines.push_back(Engine::Json::parse(line, nullptr, false));
    return lines;
}

TEST(ScriptRunner, TreeListsASubtreeInNodeOrder) {
    const RunResult r = RunScript("tree Canvas/Main\n");
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = JsonLines(r.out);
    // Must stop the test on a mismatch, since the checks below index both lists up to 4.
    ASSERT_EQ(lines.size(), 5u) << r.out;
    // Depth first: Label follows its parent StartButton and comes before the sibling Locked.
    // Hidden is listed although it is inactive.
    const char* paths[] = {"Canvas/Main", "Canvas/Main/StartButton",
                           "Canvas/Main/StartButton/Label", "Canvas/Main/Locked",
                           "Canvas/Main/Hidden"};
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["path"], paths[i]) << i;
    // Comparing the whole text pins the order of the keys and of the components as well as their
    // values.
    EXPECT_EQ(
        lines[1].dump(),
        R"({"path":"Canvas/Main/StartButton","active":true,"components":["RectTransform","Image","Button"]})");
    EXPECT_EQ(lines[4]["active"], false);
}

TEST(ScriptRunner, TreeWithoutAPathListsTheActiveThenTheKeptScene) {
    auto runtime = TestSupport::MakeRuntime({}, kContent);
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    Engine::Node* kept = runtime->CreateNode("Kept");
    runtime->CreateNode("Child", kept);
    runtime->KeepAcrossLoads(kept);
    // Created after Kept yet expected before it, which shows that the active scene's nodes are
    // listed ahead of the kept ones whatever the order of creation.
    runtime->CreateNode("Later");

    App::ScriptRunner script;
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    ASSERT_TRUE(script.LoadText("tree\n", "tree", error)) << error;
    script.BeforeFrame(*runtime, nullptr);
    ASSERT_EQ(script.ExitCode(), 0) << err.str();
    std::vector<std::string> paths;
    for (const auto& line : JsonLines(out.str())) paths.push_back(line["path"].get<std::string>());
    // Four paths make the step back of three from the end valid and leave at least one node of the
    // loaded scene in front of them.
    ASSERT_GE(paths.size(), 4u) << out.str();
    EXPECT_EQ(paths.front(), "Canvas");
    const std::vector<std::string> tail(paths.end() - 3, paths.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Later", "Kept", "Kept/Child"}));
}

TEST(ScriptRunner, TreeOfAMissingNodeStopsTheScript) {
    const RunResult r = RunScript("tree Canvas/Nope\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("play.txt:1: no node \"Canvas/Nope\""), std::string::npos) << r.err;
}

}  // namespace

namespace {

// "#N" picks a child by its place, for nodes whose names repeat (cloned icons).
TEST(ScriptRunner, APathStepCanPickAChildByItsPlace) {
    // Places count from 0 and can stand at more than one step: in "Canvas/#0/#1" the first child
    // of Canvas is Main, and its second child is Locked. A place past the last child, one that
    // isn't a number and one too big for 32 bits all stop the script with exit code 2.
    struct Case {
        const char* path;
        const char* found;  // null: the script stops
    };
    for (const Case& c : {Case{"Canvas/Main/#0", "Canvas/Main/StartButton"},
                          Case{"Canvas/#0/#1", "Canvas/Main/Locked"},
                          Case{"Canvas/Main/#0/Label", "Canvas/Main/StartButton/Label"},
                          Case{"Canvas/Main/#9", nullptr}, Case{"Canvas/Main/#x", nullptr},
                          Case{"Canvas/Main/#99999999999", nullptr}}) {
        const RunResult r = RunScript(std::string("dump ") + c.path + "\n");
        if (!c.found) {
            EXPECT_EQ(r.code, 2) << c.path;
            continue;
        }
        ASSERT_EQ(r.code, 0) << c.path << ": " << r.err;
        EXPECT_EQ(LastDump(r.out)["path"], c.found) << c.path;
    }
}

}  // namespace
