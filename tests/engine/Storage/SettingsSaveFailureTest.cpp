/*
 * Gives a store a folder that cannot be written, loads it, tries to save twice and checks the log,
 * the store's state and the old file. The helper folder prepares one way of failing and names the
 * cause that the messages must repeat. A last test runs the same load on a writable folder and
 * expects silence.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Core/Log.h"
#include "engine/Storage/SettingsStore.h"
#include "support/engine/TempDir.h"
#include "support/engine/UnwritableDataFolder.h"

// A save that fails is never silent: the folder's cause at boot, once; the failed write's
// cause, once; the store says it cannot save; the old progress stays as it was.
namespace {

namespace fs = std::filesystem;
using Engine::Storage::SettingsStore;
using Way = TestSupport::UnwritableDataFolder::Way;

const char* const kOld = R"({"ints":{"Level":2,"Money":40},"floats":{},"strings":{}})";

struct Failure {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    Way way;
};

class SettingsSaveFailureTest : public ::testing::TestWithParam<Failure> {};

TEST_P(SettingsSaveFailureTest, NamesTheCauseOnceAndKeepsTheOldProgress) {
    TestSupport::UnwritableDataFolder folder(GetParam().way, kOld);
    // Some ways of failing cannot be set up on every machine; those cases are skipped, not failed.
    if (!folder.Ready()) GTEST_SKIP() << folder.SkipReason();
    Engine::Log log;
    SettingsStore store(log, folder.Folder());
    store.Load();
    EXPECT_EQ(log.Count("cannot be written (" + folder.Cause() + ")"), 1);
    // The cause is the only line so far: reading the old progress adds none.
    EXPECT_EQ(log.Lines().size(), 1u) << log.Lines().back().text;
    if (GetParam().way != Way::FileInTheWay) {
        EXPECT_EQ(store.GetInt("Level"), 2);
    }

    store.SetInt("Level", 3);
    store.Flush();
    // A new value gives the second Flush something to write, so it fails as well, yet the log
    // still holds one line for both.
    store.SetInt("Level", 4);
    store.Flush();
    EXPECT_EQ(log.Count("Settings could not be written to " +
                        (folder.Folder() / "settings.json").string() + ": " + folder.Cause()),
              1);
    // The value 4 never reached the disk, so the store must go on counting it as unsaved.
    EXPECT_TRUE(store.Dirty());
    EXPECT_FALSE(store.CheckSaving());
    EXPECT_EQ(store.SaveProblem(), folder.Cause());
    EXPECT_EQ(TestSupport::TempDir::ReadFile(folder.OldFile()), folder.OldText());
    // Nothing half-written is left beside it.
    if (fs::is_directory(folder.Folder())) {
        for (auto& e : fs::directory_iterator(folder.Folder()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsSaveFailureTest,
                         ::testing::Values(Failure{"ReadOnly", Way::ReadOnly},
                                           Failure{"Full", Way::Full},
                                           Failure{"FileInTheWay", Way::FileInTheWay}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsSaveFailure, AWritableFolderSaysNothingAndCanSave) {
    TestSupport::TempDir dir("scrapdash-writable");
    Engine::Log log;
    SettingsStore store(log, dir.Path());
    store.Load();
    EXPECT_TRUE(store.CheckSaving());
    // An empty folder is an ordinary first start and not worth a line.
    EXPECT_TRUE(log.Lines().empty());
    // The check leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

}  // namespace
