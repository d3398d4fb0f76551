/*
 * Altered values are put into the settings store, Data::Load reads them, and the tests check both
 * what it falls back to and how often it logs. Part records that cannot be decoded are dropped
 * whole, while a fill value out of range is pulled back to the nearest allowed one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

using Core::Managament::Data;
using Core::Managament::DataController;

namespace {

// Stored part records an altered or damaged store may hold: decoding refuses them (never
// wrapping an id into another part) and the tray and grid start as on a new game.
struct BadRecord {
    const char* name;
    std::string inventory;
    std::string grid;
};

// The fixture holds no state of its own; each parameter gets a fresh runtime inside the test.
class DamagedRecordTest : public ::testing::TestWithParam<BadRecord> {};

TEST_P(DamagedRecordTest, IsRefusedWithOneLine) {
    auto runtime = TestSupport::MakeRuntime();
    runtime->Settings().SetString("inventory", GetParam().inventory);
    runtime->Settings().SetString("gridInventory", GetParam().grid);
    Data& data = *DataController(*runtime).GetData();
    data.Load();
    // The tray falls back to the start part, while the grid has no fallback part and simply
    // reports no record.
    EXPECT_EQ(data.StartDetailsInventory(), std::vector<int>{Data::StartPartId});
    EXPECT_FALSE(data.StartDetailsGrigInventory().has_value());
    // One line for each of the two bad records, so neither failure hides the other.
    EXPECT_EQ(runtime->GetLog().Count("cannot be decoded"), 2);
}

// The brackets balance, so only the nesting is at fault. A decoder that recurses once per level
// could run out of stack on it.
std::string Deep(const std::string& key) {
    return "{\"" + key + "\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
}

// Each number lies just outside or far beyond its type: 18446744073709551615 would wrap to -1 in
// 64 bits, and row -2147483649 is one below the smallest 32-bit int. The string with a zero byte
// is given its length, because a plain C string would end there and leave a valid record.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecordTest,
    ::testing::Values(BadRecord{"HundredThousandDeep", Deep("items"), Deep("rows")},
                      BadRecord{"IdBeyondInt", R"({"items":[12345678901]})",
                                R"({"items":[12345678901],"angles":[0],"rows":[0],"cols":[0]})"},
                      BadRecord{"IdBeyondInt64", R"({"items":[18446744073709551615]})",
                                R"({"items":[7],"angles":[0],"rows":[-2147483649],"cols":[0]})"},
                      BadRecord{"TrailingBytes", std::string("{\"items\":[7]}\0junk", 17),
                                R"({"items":[],"angles":[],"rows":[],"cols":[]} x)"}),
    [](const auto& info) { return std::string(info.param.name); });

// "LastFillValue" is held to the meter's range, 0 up to (not including) 1.
struct Fill {
    const char* name;
    float stored;
    float loaded;
    int warnings;
};

class StoredFillTest : public ::testing::TestWithParam<Fill> {};

TEST_P(StoredFillTest, IsClampedToTheMeter) {
    auto runtime = TestSupport::MakeRuntime();
    runtime->Settings().SetFloat("LastFillValue", GetParam().stored);
    Data& data = *DataController(*runtime).GetData();
    data.Load();
    // An exact comparison works because a clamped value is the bound itself and one in range is
    // passed through unchanged.
    EXPECT_EQ(data.SkinManager().LastFillValue, GetParam().loaded);
    EXPECT_EQ(runtime->GetLog().Count("outside the meter"), GetParam().warnings);
}

// The upper bound is the largest float below 1, so a stored 1 is already outside and warns,
// whereas 0 is inside and does not.
INSTANTIATE_TEST_SUITE_P(Values, StoredFillTest,
                         ::testing::Values(Fill{"Negative", -3.0f, 0.0f, 1},
                                           Fill{"PastFull", 5.0f, std::nextafter(1.0f, 0.0f), 1},
                                           Fill{"Full", 1.0f, std::nextafter(1.0f, 0.0f), 1},
                                           Fill{"InRange", 0.4f, 0.4f, 0},
                                           Fill{"Empty", 0.0f, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
