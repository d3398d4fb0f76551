/*
 * Forks the game binary with odd paths on its command line and checks how the process ends.
 * RunGame serves both suites: it sends the child's streams to a file and /dev/null, replaces the
 * child with the game, and returns exit code, running time and standard error. The parameterized
 * cases give only the arguments that follow --headless and --data-dir, made by a function because
 * some must first create a FIFO in that run's own folder. The full-disk test needs a mounted disk
 * of its own, so it stands apart and is skipped where mounting fails.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/engine/Forked.h"
#include "support/engine/SmallTmpfs.h"
#include "support/engine/TempDir.h"

// The game binary given files that are not files: it ends within the limit (a hang is what
// the old game did), with the exit code and the one line the command line promises.
namespace {

namespace fs = std::filesystem;
using TestSupport::TempDir;

// The tests take an empty code to mean that the run did not end by itself, so each asserts on it
// before reading the value.
struct GameRun {
    std::optional<int> code;
    double seconds;
    std::string err;
};

// Both tests pass -1 as terminateAfter for a run that gets no SIGTERM. The 10.0 below is the limit
// that turns a hang into a failed test.
GameRun RunGame(const TempDir& dir, const std::vector<std::string>& args, double terminateAfter) {
    const fs::path errFile = dir / "stderr.txt";
    const auto end = TestSupport::RunForked(
        [&] {
            // This body runs in the child, so the redirected descriptors and the changed
            // environment never reach the test process.
            const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(err, 2);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            // execv wants a null-terminated array of non-const pointers, hence the casts and the
            // final nullptr. The pointers refer to the caller's strings, which outlive the call.
            std::vector<char*> argv{const_cast<char*>(SCRAPDASH_BINARY)};
            for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(SCRAPDASH_BINARY, argv.data());
            // Reached only if execv fails, since on success it does not return. 127 differs from
            // the 0, 1 and 2 the tests expect, so a binary that cannot start is not taken for a
            // refusal.
            return 127;
        },
        10.0, terminateAfter);
    return {end.code, end.seconds, dir.Read("stderr.txt")};
}

struct Case {
    const char* name;
    std::function<std::vector<std::string>(const TempDir&)> args;  // after --headless
    int code;
    std::string said;  // a piece of the one line on standard error ("" for none)
    // A negative value also turns on the one-second check for cases with code 2.
    double terminateAfter = -1;
};

class CommandLineFilesTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineFilesTest, EndsAtOnceWithItsCodeAndOneLine) {
    const Case& c = GetParam();
    TempDir dir("scrapdash-cli");
    // The data folder is a child of the temporary one, which keeps stderr.txt and a case's
    // play.txt apart from the game's data.
    std::vector<std::string> args{"--headless", "--data-dir", (dir / "data").string()};
    for (auto& a : c.args(dir)) args.push_back(a);
    const GameRun run = RunGame(dir, args, c.terminateAfter);
    ASSERT_TRUE(run.code.has_value()) << "still running after " << run.seconds << " s";
    EXPECT_EQ(*run.code, c.code) << run.err;
    if (!c.said.empty()) {
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // The first newline must also be the last character, which means exactly one finished
        // line. On empty output size() - 1 wraps round to npos and this would pass, but the check
        // above has failed by then.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "more than one line:\n" << run.err;
    }
    // Refused before the game starts; only the SIGTERM case plays on until it is stopped.
    if (c.terminateAfter < 0 && c.code == 2) {
        EXPECT_LT(run.seconds, 1.0);
    }
}

// The parent folder is made first because "data/settings.json" lies in a folder that does not
// exist yet. EXPECT is used since ASSERT cannot stand in a function that returns a value.
std::vector<std::string> Fifo(const TempDir& dir, const std::string& name) {
    fs::create_directories((dir / name).parent_path());
    EXPECT_EQ(::mkfifo((dir / name).c_str(), 0644), 0);
    return {};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineFilesTest,
    ::testing::Values(
        Case{"ScriptDevZero",
             [](const TempDir&) {
                 return std::vector<std::string>{"--script", "/dev/zero"};
             },
             2, "The script /dev/zero is a device, not a regular file"},
        Case{"ScriptFifo",
             [](const TempDir& dir) {
                 Fifo(dir, "play.txt");
                 return std::vector<std::string>{"--script", (dir / "play.txt").string()};
             },
             2, "play.txt is a FIFO, not a regular file"},
        Case{"ScriptFolder",
             [](const TempDir& dir) {
                 return std::vector<std::string>{"--script", dir.Path().string()};
             },
             2, "is a folder, not a regular file"},
        Case{"ScriptEmpty",
             [](const TempDir&) {
                 return std::vector<std::string>{"--script", ""};
             },
             2, ""},
        // Unbounded, so only a SIGTERM ends it: the signal still works with a FIFO in the way.
        Case{"SettingsFifoThenSigterm",
             [](const TempDir& dir) {
                 Fifo(dir, "data/settings.json");
                 // No argument names the FIFO: it already sits at the settings path under
                 // --data-dir.
                 return std::vector<std::string>{};
             },
             0, "settings.json is unreadable (a FIFO, not a regular file)", 0.5},
        Case{"ScreenshotToDevFull",
             [](const TempDir&) {
                 // /dev/full opens normally and then fails writes with ENOSPC, so the error comes
                 // from writing, not from opening.
                 return std::vector<std::string>{"--frames", "2", "--screenshot", "/dev/full"};
             },
             1, "Could not write the screenshot /dev/full: No space left on device"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A screenshot onto a full disk fails and leaves what was there: never a cut picture.
TEST(ScreenshotOnAFullDisk, FailsWithTheCauseAndLeavesTheOldPicture) {
    TestSupport::SmallTmpfs disk(64);
    if (!disk.Mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs (CI runs as root)";
    const fs::path shot = disk.Path() / "shot.png";
    // The temporary stream closes at the end of this statement, so the old picture is on the disk
    // before Fill runs.
    std::ofstream(shot) << "the old picture";
    disk.Fill();
    // A second folder, off the full disk, so that standard error can still be captured.
    TempDir dir("scrapdash-shot");
    const GameRun run = RunGame(dir,
                                {"--headless", "--data-dir", (dir / "data").string(), "--frames",
                                 "2", "--screenshot", shot.string()},
                                -1);
    ASSERT_TRUE(run.code.has_value());
    EXPECT_EQ(*run.code, 1);
    EXPECT_EQ(run.err,
              "Could not write the screenshot " + shot.string() + ": No space left on device\n");
    EXPECT_EQ(TempDir::ReadFile(shot), "the old picture");
    // Any third name would be a leftover of the failed write.
    for (auto& e : fs::directory_iterator(disk.Path()))
        EXPECT_TRUE(e.path().filename() == "shot.png" || e.path().filename() == "filler")
            << e.path();
}

}  // namespace
