#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

const std::filesystem::path kWin =
    std::filesystem::path(SCRAPDASH_TESTS_DIR) / "replays" / "level1-win.json";

std::string ReadWin() {
    TestSupport::TempDir dir;
    std::filesystem::copy_file(kWin, dir / "win.json");
    return dir.Read("win.json");
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The recording with its content hash changed in its first digit.
std::string OtherContent(std::string text) {
    const size_t at = text.find("\"content\":\"") + 11;
    text[at] = text[at] == '0' ? '1' : '0';
    return text;
}

// The third check's line of the recording, as written.
std::string ThirdCheck(const std::string& text) {
    const size_t at = text.find("[90,\"");
    return text.substr(at, 22);
}

}  // namespace

// A replay that cannot be played here says why in one line and exits with 2; one that plays
// otherwise than recorded says where it parted and exits with 3.
TEST(ReplayErrorsTest, SaysWhyInOneLine) {
    TestSupport::TempDir dir;
    const std::string win = ReadWin();
    const std::string check = ThirdCheck(win);
    struct Case {
        std::string name;
        std::string text;
        int code;
        std::string line;  // the start of the one line on standard output
    };
    const std::vector<Case> cases = {
        {"truncated.json", win.substr(0, win.size() / 3), 2, "Replay: " + (dir / "truncated.json").string() + " is not valid JSON"},
        {"huge.json", Replace(win, "\"frames\":1860", "\"frames\":1860000000000"), 2, "Replay: " + (dir / "huge.json").string() + " \"frames\" is not a whole number"},
        {"version.json", Replace(win, "\"game\":\"0.1.0\"", "\"game\":\"0.0.9\""), 2, "Replay: " + (dir / "version.json").string() + " was recorded by game version 0.0.9; this is version 0.1.0"},
        {"content.json", Replace(win, "\"content\":\"", "\"content\":\"f"), 2, "Replay: " + (dir / "content.json").string() + " \"content\" is not 16 hex digits"},
        {"other-content.json", OtherContent(win), 2, "Replay: " + (dir / "other-content.json").string() + " was recorded with other content (content "},
        {"diverged.json", Replace(win, check, "[90,\"0000000000000000\""), 3, "Replay: diverged at frame 90 (expected 0000000000000000, got " + check.substr(5, 16) + ")"},
        // Without the START tap the level never starts: the first check after it fails.
        {"no-start.json", Replace(win, ",\"press\"", ",\"move\""), 3, "Replay: diverged at frame 90 (expected "},
    };
    for (const Case& c : cases) {
        dir.Write(c.name, c.text);
        auto run = TestSupport::RunApp({"--headless", "--replay", (dir / c.name).string()});
        EXPECT_EQ(run.code, c.code) << c.name << ": " << run.out << run.err;
        EXPECT_EQ(run.out.rfind(c.line, 0), 0u) << c.name << ": " << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << c.name << ": " << run.out;
    }
}

// A replay brings its level, seed and progress: the command line may not choose others.
TEST(ReplayErrorsTest, ChoicesOfItsOwnAreRefused) {
    for (const char* flag : {"--seed", "--level"}) {
        auto run = TestSupport::RunApp({"--headless", "--replay", kWin.string(), flag, "2"});
        EXPECT_EQ(run.code, 2) << flag;
        EXPECT_NE(run.err.find(std::string("drop ") + flag), std::string::npos) << run.err;
    }
    auto run = TestSupport::RunApp({"--headless", "--replay", kWin.string(), "--reset-progress"});
    EXPECT_EQ(run.code, 2);
}

// Recorded progress never lands in the player's data folder: a replay without --data-dir
// plays in a folder of its own, removed when it ends.
TEST(ReplayErrorsTest, KeepsThePlayersProgressOutOfIt) {
    TestSupport::TempDir home;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string kept = old ? old : "";
    setenv("XDG_DATA_HOME", home.Path().c_str(), 1);
    auto countOwn = [] {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
            n += e.path().filename().string().rfind("scrapdash-replay-", 0) == 0;
        return n;
    };
    const int before = countOwn();
    auto run = TestSupport::RunApp({"--headless", "--replay", kWin.string()});
    if (old)
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(home / "ScrapDash/ScrapDash/settings.json"));
    EXPECT_EQ(countOwn(), before);
}
