#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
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
        {"truncated.json", win.substr(0, win.size() / 3), 2,
         "Replay: " + (dir / "truncated.json").string() + " is not valid JSON"},
        {"huge.json", Replace(win, "\"frames\":1860", "\"frames\":1860000000000"), 2,
         "Replay: " + (dir / "huge.json").string() + " \"frames\" is not a whole number"},
        {"version.json", Replace(win, "\"game\":\"0.1.0\"", "\"game\":\"0.0.9\""), 2,
         "Replay: " + (dir / "version.json").string() +
             " was recorded by game version 0.0.9; this is version 0.1.0"},
        {"content.json", Replace(win, "\"content\":\"", "\"content\":\"f"), 2,
         "Replay: " + (dir / "content.json").string() + " \"content\" is not 16 hex digits"},
        {"other-content.json", OtherContent(win), 2,
         "Replay: " + (dir / "other-content.json").string() +
             " was recorded with other content (content "},
        {"diverged.json", Replace(win, check, "[90,\"0000000000000000\""), 3,
         "Replay: diverged at frame 90 (expected 0000000000000000, got " + check.substr(5, 16) +
             ")"},
        // Without the START tap (the first press) the level never starts: a check after it fails.
        {"no-start.json", Replace(win, ",\"press\"", ",\"move\""), 3, "Replay: diverged at frame "},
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
// Sets an environment variable for as long as it lives, then puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(ReplayErrorsTest, KeepsThePlayersProgressOutOfIt) {
    TestSupport::TempDir home;
    // The replay's own data folder goes under TMPDIR: a private one, so replays that other
    // tests run at the same time are not counted.
    TestSupport::TempDir tmp;
    TestSupport::AppResult run;
    {
        ScopedEnv data("XDG_DATA_HOME", home.Path().string());
        ScopedEnv temp("TMPDIR", tmp.Path().string());
        run = TestSupport::RunApp({"--headless", "--replay", kWin.string()});
    }
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_FALSE(std::filesystem::exists(home / "ScrapDash/ScrapDash/settings.json"));
    EXPECT_TRUE(std::filesystem::is_empty(tmp.Path())) << "the replay's data folder was left";
}
