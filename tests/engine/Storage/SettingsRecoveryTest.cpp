/*
 * Puts damaged or extreme settings on disk, starts an engine runtime on that folder and checks the
 * values, the log and the files that result. Loading and repair happen while the runtime starts,
 * so a test writes its files before calling MakeEngineRuntime. The damage cases start twice on one
 * folder: the first start repairs and the second must have nothing left to do. Where a test
 * changes values, they reach the disk through Step or through the runtime's destruction, and a new
 * runtime then reads them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Storage::SettingsStore;
namespace fs = std::filesystem;

namespace {

const char* const kBackup =
    R"({"ints":{"Level":2,"Money":5},"floats":{"LastFillValue":0.4},"strings":{}})";

// Searching with rfind from position 0 is a prefix test, and its bool result adds 0 or 1 to the
// count.
int CorruptFiles(const fs::path& dir) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        n += e.path().filename().string().rfind("settings.corrupt-", 0) == 0;
    return n;
}

// The text holds no value the store would refuse: what it writes, it reads back.
void ExpectLoadsCleanly(const std::string& text) {
    Log log;
    // The store gets an empty folder path: the text goes straight into FromJson and no file takes
    // part.
    SettingsStore s(log, {});
    std::vector<std::string> bad;
    EXPECT_TRUE(s.FromJson(text, &bad)) << text.substr(0, 200);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(bad.empty()) << bad.front();
}

// A damaged settings.json, with or without a backup, and what the store starts from.
struct Damage {
    const char* name;
    std::string text;
    // Without a backup, a refused value has nowhere to come from and the key goes missing.
    bool withBackup;
    std::map<std::string, std::optional<int>> ints;  // nullopt: missing (its default)
    // A backup fills in for refused values and not for absent ones: MoneyBeyondInt has a backup
    // with 0.4, but its own floats section is empty, so the fill stays missing.
    std::optional<float> fill;                       // "LastFillValue"; nullopt: missing
    // A file refused as a whole gives one line; a readable file gives one for each bad key, hence
    // 2 in TwoBadKeys.
    int lines;                                       // log lines about settings
};

class DamagedSettingsTest : public ::testing::TestWithParam<Damage> {
protected:
    // As a member of the fixture the folder outlives the runtimes made in the test body, and each
    // case gets its own.
    TestSupport::TempDir dir{"scrapdash-damage"};
};

TEST_P(DamagedSettingsTest, KeepsWhatIsGoodAndNeverCrashes) {
    const Damage& d = GetParam();
    dir.Write("settings.json", d.text);
    if (d.withBackup) dir.Write("settings.backup.json", kBackup);
    {
        // The inner block ends this runtime before the next start, so the second one meets the
        // folder as a finished session leaves it.
        auto rt = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
        auto& s = rt->Settings();
        for (auto& [key, value] : d.ints) {
            // Presence is checked apart from the value, because GetInt answers a missing key with
            // its fallback. No case expects -99, so a fallback cannot pass for a stored number.
            EXPECT_EQ(s.HasKey(key), value.has_value()) << key;
            if (value) {
                EXPECT_EQ(s.GetInt(key, -99), *value) << key;
            }
        }
        EXPECT_EQ(s.HasKey("LastFillValue"), d.fill.has_value());
        if (d.fill) {
            // Exact equality is meant: the text 0.4 must come back as the float 0.4f.
            EXPECT_EQ(s.GetFloat("LastFillValue"), *d.fill);
        }
        // Leaving out the first letter matches both "Settings" and "settings". Lines are counted,
        // not occurrences.
        EXPECT_EQ(rt->GetLog().Count("ettings"), d.lines);
        // The file as it was is kept aside once; what stands in its place loads cleanly.
        EXPECT_EQ(CorruptFiles(dir.Path()), 1);
        ExpectLoadsCleanly(dir.Read("settings.json"));
        if (d.withBackup) {
            // The backup stays the same byte for byte, even when one of its values was used to
            // repair the main file.
            EXPECT_EQ(dir.Read("settings.backup.json"), kBackup);
        }
    }
    // The next start finds nothing to repair.
    auto again = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    EXPECT_EQ(again->GetLog().Count("ettings"), 0);
    // Still one: the second start accepted the repaired file and put nothing more aside.
    EXPECT_EQ(CorruptFiles(dir.Path()), 1);
}

// Builds balanced JSON with 100000 nested arrays, a depth that can exhaust the stack of a
// recursive parser. Level 9 is a marker: the cases expect 2 from the backup or no Level at all, so
// the whole file must be refused, not just the key "a".
std::string DeepInts() {
    return R"({"ints":{"a":)" + std::string(100000, '[') + std::string(100000, ']') +
           R"(,"Level":9},"floats":{},"strings":{}})";
}

// An empty {} in these rows means a missing value. The text with the NUL is built with an explicit
// length, since a plain C string would end at the NUL: 45 characters of document, the NUL and two
// letters make 48. The numbers sit just past a type's range: 1e39 is above the largest float
// (about 3.4e38), 2147483648 is one more than the largest 32-bit int, and 18446744073709551615
// does not fit a signed 64-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(
        // Unreadable as a whole: the backup, or a fresh game written at once.
        Damage{"HundredThousandDeep", DeepInts(), true, {{"Level", 2}, {"Money", 5}}, 0.4f, 1},
        Damage{"HundredThousandDeepNoBackup", DeepInts(), false, {{"Level", {}}}, {}, 1},
        Damage{"NulAndGarbageAfterTheDocument",
               std::string("{\"ints\":{\"Level\":3},\"floats\":{},\"strings\":{}}\0junk", 48),
               true,
               {{"Level", 2}},
               0.4f,
               1},
        // One bad value: only that key goes, to the backup's value or its default.
        Damage{"FillBeyondFloat",
               R"({"ints":{"Level":3},"floats":{"LastFillValue":1e39},"strings":{}})",
               false,
               {{"Level", 3}},
               {},
               1},
        Damage{"FillBeyondFloatWithBackup",
               R"({"ints":{"Level":3},"floats":{"LastFillValue":1e39},"strings":{}})",
               true,
               {{"Level", 3}},
               0.4f,
               1},
        Damage{"MoneyBeyondInt64",
               R"({"ints":{"Level":3,"Money":18446744073709551615},"floats":{},"strings":{}})",
               false,
               {{"Level", 3}, {"Money", {}}},
               {},
               1},
        Damage{"MoneyBeyondInt",
               R"({"ints":{"Level":3,"Money":2147483648},"floats":{},"strings":{}})",
               true,
               {{"Level", 3}, {"Money", 5}},
               {},
               1},
        Damage{"LevelAsText",
               R"({"ints":{"Level":"3","Money":40},"floats":{},"strings":{}})",
               false,
               {{"Level", {}}, {"Money", 40}},
               {},
               1},
        Damage{"LevelAsTextWithBackup",
               R"({"ints":{"Level":"3","Money":40},"floats":{},"strings":{}})",
               true,
               {{"Level", 2}, {"Money", 40}},
               {},
               1},
        Damage{"TwoBadKeys",
               R"({"ints":{"Level":"3","Money":40.5,"InventoryLevel":2},"floats":{},"strings":{}})",
               false,
               {{"Level", {}}, {"Money", {}}, {"InventoryLevel", 2}},
               {},
               2}),
    [](const auto& info) { return std::string(info.param.name); });

// Both names are those of writes cut off halfway. The start alone must clear them; no Step is run.
TEST(SettingsRecovery, StaleTemporariesAreRemovedAtStart) {
    TestSupport::TempDir dir("scrapdash-stale");
    dir.Write("settings.json.tmp", "{\"ints\":{\"Le");
    dir.Write("settings.backup.json.tmp", "half");
    auto rt = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_FALSE(fs::exists(dir / "settings.backup.json.tmp"));
}

TEST(SettingsRecovery, ARejectedFileWithNoBackupLeavesAFreshFileAtOnce) {
    TestSupport::TempDir dir("scrapdash-fresh");
    dir.Write("settings.json", "not json");
    auto rt = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    // Fatal on failure, because the next line reads this file.
    ASSERT_TRUE(fs::exists(dir / "settings.json"));
    ExpectLoadsCleanly(dir.Read("settings.json"));
    // The fresh file was written during the start, so no change is waiting for the end of a frame.
    EXPECT_FALSE(rt->Settings().Dirty());
}

TEST(SettingsRecovery, EveryWrittenFileLoads) {
    TestSupport::TempDir dir("scrapdash-written");
    auto rt = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    auto& s = rt->Settings();
    s.SetInt("Money", std::numeric_limits<int>::max());
    s.SetInt("Level", std::numeric_limits<int>::min());
    s.SetFloat("LastFillValue", std::numeric_limits<float>::max());
    // The smallest positive float survives only if the text keeps enough digits and the reader
    // does not round it to zero.
    s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    s.SetFloat("low", std::numeric_limits<float>::lowest());
    // Values no file can hold are refused, never written as null.
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    s.SetFloat("nan", std::nanf(""));
    // One byte over the limit, the smallest size that must be refused.
    s.SetString("huge", std::string(SettingsStore::kMaxStringBytes + 1, 'x'));
    // Brackets inside a string are plain text and must not count as nesting when the file is read
    // back.
    s.SetString("inventory", std::string(100000, '['));
    // The key holds a byte that is not UTF-8. The value needs its length, 9, because it begins
    // with a NUL; it also holds a control character, a quote and a backslash, which JSON must
    // escape.
    s.SetString("bad \xff key", std::string("\0bytes\x01\"\\", 9));
    rt->Step(0.01f);
    EXPECT_FALSE(s.HasKey("inf") || s.HasKey("nan") || s.HasKey("huge"));
    // The three are inf, nan and huge; the first two also account for the "not finite" lines
    // below.
    EXPECT_EQ(rt->GetLog().Count("refused to store"), 3);
    EXPECT_EQ(rt->GetLog().Count("not finite"), 2);
    ExpectLoadsCleanly(dir.Read("settings.json"));
    // The first runtime is still alive here, so this reads what Step wrote and not what a shutdown
    // would save.
    auto again = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    EXPECT_EQ(again->Settings().GetFloat("LastFillValue"), std::numeric_limits<float>::max());
    EXPECT_EQ(again->Settings().GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(again->Settings().GetInt("Level"), std::numeric_limits<int>::min());
    EXPECT_EQ(again->Settings().GetString("inventory"), std::string(100000, '['));
    EXPECT_EQ(again->GetLog().Count("ettings"), 0);
}

TEST(SettingsRecovery, AHundredThousandKeysLoad) {
    TestSupport::TempDir dir("scrapdash-keys");
    {
        auto rt = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
        // No Step follows: the keys reach the disk when the runtime is destroyed at the end of the
        // block.
        for (int i = 0; i < 100000; ++i) rt->Settings().SetInt("k" + std::to_string(i), i);
    }
    auto rt = TestSupport::MakeEngineRuntime(dir.Path(), SCRAPDASH_FIXTURES_DIR);
    // The last key written is the one checked, so a file cut short would show up as the fallback
    // -1.
    EXPECT_EQ(rt->Settings().GetInt("k99999", -1), 99999);
    EXPECT_EQ(rt->GetLog().Count("ettings"), 0);
}

}  // namespace
