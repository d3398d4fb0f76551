/*
 * Runs the app through RunApp and judges it by exit code, output and error text. Most runs are
 * headless with a fresh temporary data directory, so no saved progress passes between tests. The
 * parameterized cases write a settings file and check which level follows the boot scene; the
 * others cover bad settings, bad flags, broken content and the workshop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

namespace {

// The real content: boot at 0, levels 1 to 30.
struct BootCase {
    std::string name;
    std::string settings;  // settings.json as the player left it; empty: none
    std::set<int> levels;  // the level scene it may load
};

class BootFlow : public ::testing::TestWithParam<BootCase> {};

// Takes the last match, because the boot scene logs the same tag first: "Scene loaded: 0" then
// "Scene loaded: 3" gives 3. The number ends at the first non-digit; with no match the result is
// -1, which is in no case's set.
int LoadedLevel(const std::string& out) {
    const std::string tag = "Scene loaded: ";
    auto last = out.rfind(tag);
    return last == std::string::npos ? -1 : std::stoi(out.substr(last + tag.size()));
}

std::set<int> LevelsBeforeTheLast() {
    std::set<int> levels;
    // Stops at 29, leaving out the last level as well as boot scene 0.
    for (int level = 1; level < 30; ++level) levels.insert(level);
    return levels;
}

}  // namespace

TEST_P(BootFlow, LoadsTheSavedLevelScene) {
    TestSupport::TempDir data("scrapdash-boot");
    // An empty string means no file is written at all, which is not the same as an empty file.
    if (!GetParam().settings.empty()) data.Write("settings.json", GetParam().settings);
    const auto r = TestSupport::RunApp(
        {"--headless", "--seconds", "1", "--log", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Scene loaded: 0"), std::string::npos);
    // A set lets one check serve both a fixed level and a random choice among many.
    EXPECT_TRUE(GetParam().levels.count(LoadedLevel(r.out))) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Saves, BootFlow,
    ::testing::Values(BootCase{"Fresh", "", {1}},
                      BootCase{"Level3", R"({"ints":{"Level":3}})", {3}},
                      BootCase{"Level12", R"({"ints":{"Level":12}})", {12}},
                      // past the last scene: a random level, never the boot or the last one
                      BootCase{"Level40", R"({"ints":{"Level":40}})", LevelsBeforeTheLast()},
                      BootCase{"Garbage", "\x01\x7f{{not json at all\xfe", {1}}),
    [](const auto& info) { return info.param.name; });

TEST(BootFlowGarbage, KeepsTheBadFileAsideWithOneLine) {
    TestSupport::TempDir data("scrapdash-boot");
    data.Write("settings.json", "\x13\x37 garbage");
    const auto r =
        TestSupport::RunApp({"--headless", "--frames", "2", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0);
    int kept = 0;
    // Finding the prefix at position 0 means the name starts with it, and each such file adds one
    // to the count.
    for (auto& entry : std::filesystem::directory_iterator(data.Path()))
        kept += entry.path().filename().string().rfind("settings.corrupt-", 0) == 0;
    EXPECT_EQ(kept, 1);
    // Counting newlines shows the error output is a single line, with no further messages.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(CommandLine, BadFlagsPrintUsageAndExitWithTwo) {
    // In turn: an unknown flag, a value that is not a number, a missing value and a negative
    // level.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--frobnicate"}, {"--frames", "many"}, {"--seconds"}, {"--level", "-1"}}) {
        const auto r = TestSupport::RunApp(args);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find("Usage: scrapdash"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, ABrokenContentFileExitsNonZeroNamingIt) {
    TestSupport::TempDir content("scrapdash-content");
    content.Write("Scenes/BuildList.json", R"({"scenes":["Scenes/Boot"]})");
    // A build list of one scene is enough here: its only component has an unknown type, so loading
    // fails at boot.
    content.Write(
        "Scenes/Boot.json",
        R"({"type":"Scene","nodes":[{"name":"A","components":[{"type":"NoSuchThing"}]}]})");
    TestSupport::TempDir data("scrapdash-boot");
    const auto r =
        TestSupport::RunApp({"--headless", "--frames", "1", "--content", content.Path().string(),
                             "--data-dir", data.Path().string()});
    // Broken content exits with 1, apart from the 2 of a wrong command line.
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Scenes/Boot.json"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("NoSuchThing"), std::string::npos) << r.err;
}

// --workshop: the boot scene reads the saved progress, then opens the workshop instead of a
// level, and the workshop stays out of the level sequence.
TEST(BootFlowWorkshop, OpensTheWorkshopInsteadOfALevel) {
    TestSupport::TempDir data("scrapdash-boot");
    const auto r = TestSupport::RunApp(
        {"--headless", "--workshop", "--frames", "3", "--log", "--data-dir", data.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("Scene loaded: 0"), std::string::npos);
    EXPECT_NE(r.out.find("Scene loaded: Scenes/Workshop"), std::string::npos) << r.out;
    // As a text search this also rules out levels 10 to 19; with no save, level 1 is the one a
    // normal boot would open.
    EXPECT_EQ(r.out.find("Scene loaded: 1"), std::string::npos);
    const auto help = TestSupport::RunApp({"--help"});
    EXPECT_NE(help.out.find("--workshop"), std::string::npos);
}
