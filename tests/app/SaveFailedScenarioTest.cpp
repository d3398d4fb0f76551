/*
 * Plays one scripted win through the app and judges it by its two output streams and the settings
 * file left behind. `Play` runs the app and picks the toast's dump out of standard output. The
 * parameterised test does this for several kinds of unwritable folder, and the last test repeats
 * it on a writable one for contrast. Both start from the same progress at level 1, so the level in
 * the file tells whether the save went through.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/AppRun.h"
#include "support/engine/TempDir.h"
#include "support/engine/UnwritableDataFolder.h"

// Level 1 won on a data folder that cannot take the save (tests/scenarios/save-failed.txt):
// the cause is in the log, the toast shows over the win screen, NEXT still plays on into
// level 2, and the old progress is left as it was.
namespace {

using Json = nlohmann::json;
using Way = TestSupport::UnwritableDataFolder::Way;

const char* const kOld = R"({"ints":{"Level":1,"Money":7,"Tutor":0},"floats":{},"strings":{}})";

struct Played {
    int code;
    std::string out, err;
    Json toast;  // the dump of the toast's panel on the win screen
};

Played Play(const std::string& dataDir) {
    const auto r =
        TestSupport::RunApp({"--headless", "--log", "--data-dir", dataDir, "--script",
                             std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/save-failed.txt"});
    Played run{r.code, r.out, r.err, {}};
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) {
        // Log lines and dumps share standard output; a dump is a line starting with a brace.
        // Parsing is told not to throw, so a line that merely looks like one is passed over.
        if (line.empty() || line[0] != '{') continue;
        Json j = Json::parse(line, nullptr, false);
        // A later dump of the same panel replaces an earlier one. With no match `toast` stays
        // null, which the tests check before reading its fields.
        if (!j.is_discarded() && j.value("path", "") == "Canvas/Win/SaveToast/Panel") run.toast = j;
    }
    return run;
}

struct Failure {
    const char* name;
    Way way;
};

class SaveFailedScenarioTest : public ::testing::TestWithParam<Failure> {};

TEST_P(SaveFailedScenarioTest, TheToastShowsAndTheGamePlaysOn) {
    TestSupport::UnwritableDataFolder folder(GetParam().way, kOld);
    // A folder that could not be made unwritable here skips the test, giving the reason, instead
    // of failing it.
    if (!folder.Ready()) GTEST_SKIP() << folder.SkipReason();
    const Played run = Play(folder.Folder().string());
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("cannot be written (" + folder.Cause() + ")"), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Settings could not be written to " +
                           (folder.Folder() / "settings.json").string() + ": " + folder.Cause()),
              std::string::npos)
        << run.err;
    ASSERT_FALSE(run.toast.is_null()) << "no toast on the win screen";
    EXPECT_TRUE(run.toast["activeInHierarchy"].get<bool>());
    EXPECT_NE(run.out.find("Scene loaded: 2"), std::string::npos);  // NEXT went on all the same
    EXPECT_EQ(TestSupport::TempDir::ReadFile(folder.OldFile()), folder.OldText());
}

INSTANTIATE_TEST_SUITE_P(Ways, SaveFailedScenarioTest,
                         ::testing::Values(Failure{"ReadOnly", Way::ReadOnly},
                                           Failure{"Full", Way::Full},
                                           Failure{"FileInTheWay", Way::FileInTheWay}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel is dumped even while hidden, so the active flag, not the dump's presence, tells
// whether the toast shows.
TEST(SaveFailedScenario, AWritableFolderShowsNoToastAndSaves) {
    TestSupport::TempDir data("scrapdash-saves");
    data.Write("settings.json", kOld);
    const Played run = Play(data.Path().string());
    EXPECT_EQ(run.code, 0) << run.err;
    ASSERT_FALSE(run.toast.is_null());
    EXPECT_FALSE(run.toast["activeInHierarchy"].get<bool>());
    EXPECT_EQ(Json::parse(data.Read("settings.json"))["ints"]["Level"], 2);
}

}  // namespace
