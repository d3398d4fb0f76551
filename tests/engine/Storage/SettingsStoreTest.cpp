/*
 * Drives the settings store through a whole runtime: a test puts files in a temporary folder,
 * opens a runtime that loads them, changes values, and lets Step or the runtime's end write them
 * out. Results are read back from the raw file, by parsing it into a separate store, or by opening
 * another runtime. The fixture's folder is the state that links one start to the next, so input
 * files must be written before Open. The parameterized suites reuse the fixture for broken main
 * files and broken backups.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Core/FieldsJson.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/engine/EngineRuntime.h"
#include "support/engine/SmallTmpfs.h"

using namespace Engine;
using Engine::Storage::SettingsStore;
namespace fs = std::filesystem;

namespace {

// The inventory is itself JSON kept as a string, so its quotes are escaped and the store sees only
// text.
const char* const kGood =
    R"({"ints":{"Level":3,"Money":40},"floats":{"LastFillValue":0.4},"strings":{"inventory":"{\"items\":[200]}"}})";
// Level is 2 here and 3 in kGood, so the value alone tells which file was loaded.
const char* const kBackup = R"({"ints":{"Level":2},"floats":{},"strings":{}})";

class SettingsStoreTest : public ::testing::Test {
protected:
    // Loads the folder as it stands now. Destroying the result and calling this again acts as a
    // restart.
    std::unique_ptr<Runtime> Open() {
        return TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir.Path()))
            names.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting lets the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The prefix has 17 characters and ".json" has 5, so a size above 22 demands at least one
    // character between them.
    std::vector<std::string> CorruptFiles() const {
        std::vector<std::string> out;
        for (auto& n : Files())
            if (n.rfind("settings.corrupt-", 0) == 0 && n.size() > 22 &&
                n.substr(n.size() - 5) == ".json")
                out.push_back(n);
        return out;
    }
    // Matches the word with a capital or a small first letter, as the log uses both.
    static int SettingsLines(Runtime& rt) { return rt.GetLog().Count("ettings"); }
    // What a store reads from the text, or nothing when it is not a settings document.
    static SettingsStore Parse(Log& log, const std::string& text) {
        // With no folder the store works from the text alone. Callers pass the scratch log, which
        // keeps this parse out of the line counts taken from the runtime's log.
        SettingsStore s(log, {});
        EXPECT_TRUE(s.FromJson(text)) << text;
        return s;
    }
    TestSupport::TempDir dir{"scrapdash-settings"};
    Log scratch;
};

// Step is never called: the first runtime has to save its changes as it is destroyed.
TEST_F(SettingsStoreTest, SurvivesASecondRuntimeOnTheSameFolder) {
    float fill = 0.0f;
    for (int i = 0; i < 3; ++i) fill += 0.2f;  // single-precision sums must come back exactly
    {
        auto rt = Open();
        rt->Settings().SetInt("Level", 3);
        rt->Settings().SetFloat("LastFillValue", fill);
        rt->Settings().SetString("inventory", R"({"items":[1,2]})");
    }
    auto rt = Open();
    EXPECT_EQ(rt->Settings().GetInt("Level", 1), 3);
    EXPECT_EQ(rt->Settings().GetFloat("LastFillValue"), fill);
    EXPECT_EQ(rt->Settings().GetString("inventory"), R"({"items":[1,2]})");
    // Asking for a missing key returns the fallback without storing it, which the HasKey check
    // below confirms.
    EXPECT_EQ(rt->Settings().GetInt("Money", 0), 0);
    EXPECT_FALSE(rt->Settings().HasKey("Money"));
}

TEST_F(SettingsStoreTest, ChangesAreWrittenAtTheEndOfTheFrameWithNoTempFileLeft) {
    auto rt = Open();
    rt->Settings().SetInt("Level", 4);
    // Setting a value changes memory only, and a first start on an empty folder creates no file.
    EXPECT_FALSE(fs::exists(dir / "settings.json"));
    rt->Step(0.01f);
    EXPECT_FALSE(rt->Settings().Dirty());
    SettingsStore onDisk = Parse(scratch, dir.Read("settings.json"));
    EXPECT_EQ(onDisk.GetInt("Level"), 4);
    // A first save makes no backup either; that comes from a later good load.
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.json"});
    // The file keeps the three sections, each an object.
    auto j = Json::parse(dir.Read("settings.json"));
    EXPECT_TRUE(j["ints"].is_object() && j["floats"].is_object() && j["strings"].is_object());
}

TEST_F(SettingsStoreTest, BackupIsWrittenAfterAGoodLoad) {
    dir.Write("settings.json", kGood);
    auto rt = Open();
    EXPECT_EQ(rt->Settings().GetInt("Level"), 3);
    SettingsStore backup = Parse(scratch, dir.Read("settings.backup.json"));
    // Both sides are serialized anew, so this compares contents and not the layout of the file on
    // disk.
    EXPECT_EQ(backup.ToJson(), rt->Settings().ToJson());
    EXPECT_EQ(Files(), (std::vector<std::string>{"settings.backup.json", "settings.json"}));
}

TEST_F(SettingsStoreTest, FailedWriteLeavesNoTempFileAndSaysSoOnce) {
    auto rt = Open();
    // Made after Open so that the load does not meet it. The directory is not empty, so a rename
    // cannot replace it.
    fs::create_directories(dir / "settings.json" / "in the way");  // nothing renames over it
    rt->Settings().SetInt("Level", 2);
    rt->Step(0.01f);
    // The second change forces a second failed write, and the log must still hold just one line
    // about it.
    rt->Settings().SetInt("Level", 3);
    rt->Step(0.01f);
    EXPECT_TRUE(rt->Settings().Dirty());
    EXPECT_EQ(rt->GetLog().Count("could not be written"), 1);
    EXPECT_EQ(Files(), std::vector<std::string>{"settings.json"});
}

struct BadMain {
    const char* name;
    const char* text;
};

// Takes the parameter through WithParamInterface, since TestWithParam would bring in a second Test
// base beside the fixture's own.
class BadMainFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadMain> {};

TEST_P(BadMainFileTest, IsMovedAsideAndTheBackupIsUsed) {
    dir.Write("settings.json", GetParam().text);
    dir.Write("settings.backup.json", kBackup);
    auto rt = Open();
    // 2 can come only from the backup: the fallback is 1 and the torn text says 3.
    EXPECT_EQ(rt->Settings().GetInt("Level", 1), 2);
    EXPECT_EQ(SettingsLines(*rt), 1) << rt->GetLog().Lines().back().text;
    auto corrupt = CorruptFiles();
    // Fatal on failure, because corrupt[0] is used next.
    ASSERT_EQ(corrupt.size(), 1u);
    EXPECT_EQ(dir.Read(corrupt[0]), GetParam().text);  // kept as it was, never deleted
    EXPECT_TRUE(rt->GetLog().Contains(corrupt[0]));
    // The good backup is never overwritten by the bad file.
    EXPECT_EQ(dir.Read("settings.backup.json"), kBackup);
    // The frame's end must leave the restored value in the main file and the backup as it was.
    rt->Step(0.01f);
    EXPECT_EQ(Parse(scratch, dir.Read("settings.json")).GetInt("Level"), 2);
    EXPECT_EQ(dir.Read("settings.backup.json"), kBackup);
}

TEST_P(BadMainFileTest, WithABadBackupTooItStartsFromDefaults) {
    dir.Write("settings.json", GetParam().text);
    // Cut off after the first key, so it does not parse and has nothing to offer.
    dir.Write("settings.backup.json", "{\"ints\":");
    auto rt = Open();
    // Checked apart from GetInt, whose fallback of 1 would look like a stored 1.
    EXPECT_FALSE(rt->Settings().HasKey("Level"));
    EXPECT_EQ(rt->Settings().GetInt("Level", 1), 1);
    EXPECT_EQ(SettingsLines(*rt), 1);
    EXPECT_EQ(CorruptFiles().size(), 1u);
    // A readable main file, repaired key by key, replaces the unreadable backup; an
    // unreadable one leaves it alone (there is nothing good to put there).
    const bool readable = std::string(GetParam().name) == "WrongKind";
    EXPECT_EQ(dir.Read("settings.backup.json"), readable ? rt->Settings().ToJson() : "{\"ints\":");
}

// The texts fail at different depths. Empty, Torn and Garbage do not parse; Array parses but is
// not an object; SectionNotObject has a list where the ints should be. WrongKind alone is sound
// apart from one value.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadMainFileTest,
    ::testing::Values(BadMain{"Empty", ""},
                      BadMain{"Torn", R"({"ints":{"Level":3},"floats":{"Last)"},
                      BadMain{"Garbage", "\x01\x02 not json at all"}, BadMain{"Array", "[1,2,3]"},
                      BadMain{"WrongKind",
                              R"({"ints":{"Level":"three"},"floats":{},"strings":{}})"},
                      BadMain{"SectionNotObject", R"({"ints":[3],"floats":{},"strings":{}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both starts may fall within a moment of each other, so the names of the kept files must differ
// or the second would replace the first.
TEST_F(SettingsStoreTest, TwoBadStartsKeepBothCorruptFiles) {
    dir.Write("settings.json", "garbage one");
    Open().reset();
    dir.Write("settings.json", "garbage two");
    Open().reset();
    EXPECT_EQ(CorruptFiles().size(), 2u);
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheStoreOnDiskToo) {
    dir.Write("settings.json", kGood);
    {
        auto rt = Open();
        // Loading kGood has already produced a backup with the old progress. The next start must
        // accept the emptied main file as good and not bring Level or inventory back from that
        // backup.
        rt->Settings().DeleteAll();
        EXPECT_FALSE(rt->Settings().HasKey("Level"));
        rt->Step(0.01f);
    }
    auto rt = Open();
    EXPECT_FALSE(rt->Settings().HasKey("Level"));
    EXPECT_FALSE(rt->Settings().HasKey("inventory"));
    EXPECT_TRUE(CorruptFiles().empty());
}

TEST_F(SettingsStoreTest, WithoutAFolderNothingIsWritten) {
    // An empty path stands for no folder: values live in memory for the session, and Step must
    // cope with having nowhere to write.
    auto rt = TestSupport::MakeEngineRuntime({}, SCRAPDASH_FIXTURES_DIR);
    rt->Settings().SetInt("Level", 5);
    rt->Step(0.01f);
    EXPECT_EQ(rt->Settings().GetInt("Level"), 5);
    EXPECT_TRUE(Files().empty());
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsStillWritten) {
    {
        auto rt = Open();
        // The bytes 0xFF and 0xFE never occur in UTF-8, which JSON text requires. The test asks
        // that the key and its neighbour Level survive and leaves open how the bad bytes come
        // back.
        rt->Settings().SetString("name", std::string("bad \xff\xfe bytes"));
        rt->Settings().SetInt("Level", 6);
        rt->Step(0.01f);
    }
    auto rt = Open();
    EXPECT_EQ(rt->Settings().GetInt("Level"), 6);
    EXPECT_TRUE(rt->Settings().HasKey("name"));
}

}  // namespace

namespace {

// After a good load, whole or repaired key by key, an unreadable backup is replaced by what
// was just loaded: there is always one good copy to fall back on.
struct GoodLoad {
    const char* name;
    const char* main;
    int level;  // what the store holds after the load
};

class UnreadableBackupTest : public SettingsStoreTest,
                             public ::testing::WithParamInterface<GoodLoad> {};

TEST_P(UnreadableBackupTest, IsReplacedByTheSettingsJustLoaded) {
    dir.Write("settings.json", GetParam().main);
    // Torn in the middle of a key, so the file cannot be parsed.
    dir.Write("settings.backup.json", "{\"ints\":{\"Le");
    auto rt = Open();
    EXPECT_EQ(rt->Settings().GetInt("Level", 1), GetParam().level);
    // The text must match exactly: the backup is the store's own output and not a copy of the main
    // file, which in the Repaired case still has the bad Money.
    EXPECT_EQ(dir.Read("settings.backup.json"), rt->Settings().ToJson());
    EXPECT_EQ(rt->GetLog().Count("settings.backup.json is unreadable (not valid JSON); replaced by "
                                 "the settings just loaded"),
              1);
    // The next start, its main file gone, falls back on it.
    rt.reset();
    fs::remove(dir / "settings.json");
    EXPECT_EQ(Open()->Settings().GetInt("Level", 1), GetParam().level);
}

// In Repaired, Money is text and is dropped while Level 3 stays; a load with such losses is still
// good enough to renew the backup.
INSTANTIATE_TEST_SUITE_P(
    Loads, UnreadableBackupTest,
    ::testing::Values(
        GoodLoad{"Whole", kGood, 3},
        GoodLoad{"Repaired", R"({"ints":{"Level":3,"Money":"lots"},"floats":{},"strings":{}})", 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, AFileOverTheLimitIsRefusedWithItsReason) {
    dir.Write("settings.json", kGood);
    // Grows the file to 104857600 bytes, well over the 16777216 of 16 MiB. The added zeros would
    // spoil the JSON as well, so the reason in the log shows that the size was what refused it.
    fs::resize_file(dir / "settings.json", 100u << 20);  // sparse: no 100 MB written
    dir.Write("settings.backup.json", kBackup);
    auto rt = Open();
    EXPECT_TRUE(
        rt->GetLog().Contains("Settings file settings.json is unreadable (larger than 16 MiB); "
                              "kept as settings.corrupt-"));
    EXPECT_TRUE(rt->GetLog().Contains("; restored from settings.backup.json"));
    EXPECT_EQ(rt->Settings().GetInt("Level"), 2);
}

TEST(SettingsRestore, ARestoreThatCannotBeWrittenBackSaysSo) {
    TestSupport::SmallTmpfs folder;
    if (!folder.Mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs (CI runs as root)";
    // The temporary stream closes at the end of the statement, so both files are complete before
    // the folder turns read-only.
    std::ofstream(folder.Path() / "settings.json") << "garbage";
    std::ofstream(folder.Path() / "settings.backup.json") << kBackup;
    ASSERT_TRUE(folder.MakeReadOnly());
    Log log;
    SettingsStore store(log, folder.Path());
    store.Load();
    EXPECT_EQ(store.GetInt("Level"), 2);  // played from the backup all the same
    std::string said;
    // Keeps the last matching line. With no match the text stays empty and the EXPECT_NE below
    // fails.
    for (auto& line : log.Lines())
        if (line.text.find("settings.json is unreadable") != std::string::npos) said = line.text;
    // A line that claimed a restore would be false, as settings.json still holds the garbage.
    EXPECT_EQ(said.find("restored from"), std::string::npos) << said;
    EXPECT_NE(said.find("settings.backup.json was loaded but could not be written back to "
                        "settings.json (Read-only file system)"),
              std::string::npos)
        << said;
}

TEST_F(SettingsStoreTest, ASymlinkIsWrittenThroughToItsTarget) {
    TestSupport::TempDir elsewhere("scrapdash-linked");
    elsewhere.Write("progress.json", kGood);
    // The link's own name differs from its target's. A rename onto the link would replace it with
    // a plain file and leave progress.json at Level 3.
    fs::create_symlink(elsewhere / "progress.json", dir / "settings.json");
    {
        auto rt = Open();
        EXPECT_EQ(rt->Settings().GetInt("Level"), 3);
        rt->Settings().SetInt("Level", 7);
        rt->Step(0.01f);
    }
    EXPECT_TRUE(fs::is_symlink(dir / "settings.json"));
    EXPECT_EQ(Parse(scratch, elsewhere.Read("progress.json")).GetInt("Level"), 7);
    EXPECT_EQ(Open()->Settings().GetInt("Level"), 7);
    // Written atomically there too: nothing is left beside the target.
    for (auto& e : fs::directory_iterator(elsewhere.Path()))
        EXPECT_EQ(e.path().filename(), "progress.json");
}

TEST_F(SettingsStoreTest, LeftoversInTheWayDoNotBlockSaving) {
    // This directory holds the plain temporary name and is not empty, so saving must not depend on
    // that name being free.
    fs::create_directories(dir / "settings.json.tmp" / "something");  // not ours: left be
    dir.Write("settings.json.tmp-Ab12Cd", "{\"ints\":");              // a cut write: removed
    auto rt = Open();
    rt->Settings().SetInt("Level", 5);
    rt->Step(0.01f);
    EXPECT_FALSE(rt->Settings().Dirty());
    EXPECT_EQ(Parse(scratch, dir.Read("settings.json")).GetInt("Level"), 5);
    // The directory stays and the cut file is gone, with the new settings beside them.
    EXPECT_EQ(Files(), (std::vector<std::string>{"settings.json", "settings.json.tmp"}));
    EXPECT_FALSE(rt->GetLog().Contains("could not be written"));
}

}  // namespace
