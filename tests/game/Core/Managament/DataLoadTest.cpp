/*
 * Stored strings and numbers go into the settings, Data::Load turns them into game state, and the
 * tests compare that state and the number of warnings. One Data object is shared by all loads
 * within a test, so each Load must replace what the last one left. A missing or empty entry
 * silently gives the new-game value, while a damaged one gives the same value with a warning.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

using Core::Managament::Data;
using Core::Managament::DataController;

namespace {

class DataLoadTest : public ::testing::Test {
protected:
    Engine::Storage::SettingsStore& Store() { return runtime->Settings(); }
    // Counts every warning in the log, whatever its text, so loops over cases clear the log before
    // each load.
    int WarningCount() const {
        int n = 0;
        for (auto& line : runtime->GetLog().Lines())
            n += line.level == Engine::Log::Level::Warning ? 1 : 0;
        return n;
    }

    // The order of these members matters: the directory is made before the runtime that uses it,
    // and data refers to an object reached through that runtime.
    TestSupport::TempDir dataDir;
    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime(dataDir.Path());
    Data& data = *DataController(*runtime).GetData();
};

TEST_F(DataLoadTest, FreshStoreGivesANewGame) {
    data.Load();
    auto& level = data.LevelManager();
    EXPECT_EQ(level.Money.Value(), 0);
    EXPECT_EQ(level.Level.Value(), 1);
    EXPECT_EQ(level.InventoryLevel, 0);
    EXPECT_TRUE(level.IsTutor);
    EXPECT_EQ(data.SkinManager().CurrentId, 100);
    EXPECT_EQ(data.SkinManager().LastFillValue, 0.0f);
    EXPECT_EQ(data.StartDetailsInventory(), std::vector<int>{200});
    EXPECT_FALSE(data.StartDetailsGrigInventory().has_value());
    EXPECT_EQ(WarningCount(), 0);
}

// The default part replaces the list instead of being appended, otherwise a second load would give
// {200, 200}.
TEST_F(DataLoadTest, TwoLoadsOnAFreshStoreKeepOnePart200) {
    data.Load();
    data.Load();
    EXPECT_EQ(data.StartDetailsInventory(), std::vector<int>{200});
}

TEST_F(DataLoadTest, ReadsStoredProgress) {
    Store().SetInt("Money", 420);
    Store().SetInt("Level", 6);
    Store().SetInt("InventoryLevel", 2);
    Store().SetInt("Tutor", 0);
    data.Load();
    EXPECT_EQ(data.LevelManager().Money.Value(), 420);
    EXPECT_EQ(data.LevelManager().Level.Value(), 6);
    EXPECT_EQ(data.LevelManager().InventoryLevel, 2);
    EXPECT_FALSE(data.LevelManager().IsTutor);
}

TEST_F(DataLoadTest, OnlyTutorOneIsTutorialMode) {
    // Only the exact value 1 counts, so 2 and -1 read as false although both are nonzero.
    for (auto [stored, tutor] : {std::pair{1, true}, {0, false}, {2, false}, {-1, false}}) {
        Store().SetInt("Tutor", stored);
        data.Load();
        EXPECT_EQ(data.LevelManager().IsTutor, tutor) << stored;
    }
}

TEST_F(DataLoadTest, InventoryLevelIsClampedToTheTable) {
    // The table has levels 0 to 4: 4 is kept, 5 and 900 come down to 4, and -3 goes up to 0.
    for (auto [stored, loaded] : {std::pair{-3, 0}, {0, 0}, {3, 3}, {4, 4}, {5, 4}, {900, 4}}) {
        Store().SetInt("InventoryLevel", stored);
        data.Load();
        EXPECT_EQ(data.LevelManager().InventoryLevel, loaded) << stored;
    }
}

struct TrayCase {
    const char* name;
    std::string stored;
    std::vector<int> tray;
    int warnings;
};

TEST_F(DataLoadTest, TrayFromItsStoredRecord) {
    // An empty string means nothing was saved and gives part 200, but a record with empty items is
    // a real, empty tray and stays empty. Arrays of unequal length are accepted here, unlike in
    // the grid record.
    const std::vector<TrayCase> cases = {
        {"empty string", "", {200}, 0},
        {"empty record", R"({"items":[],"angles":[],"rows":[],"cols":[]})", {}, 0},
        {"saved tray", R"({"items":[200,7],"angles":[],"rows":[],"cols":[]})", {200, 7}, 0},
        {"other keys ignored", R"({"items":[3],"angles":[90],"extra":true})", {3}, 0},
        {"no items key", R"({"angles":[]})", {}, 0},
        {"not json", "{\"items\":[1,", {200}, 1},
        {"not an object", "[1,2]", {200}, 1},
        {"items of strings", R"({"items":["a"]})", {200}, 1},
    };
    for (auto& c : cases) {
        runtime->GetLog().Clear();
        Store().SetString("inventory", c.stored);
        data.Load();
        EXPECT_EQ(data.StartDetailsInventory(), c.tray) << c.name;
        EXPECT_EQ(WarningCount(), c.warnings) << c.name;
    }
}

struct GridCase {
    const char* name;
    std::string stored;
    // An empty list differs from none: a record of four empty arrays is present with no parts in
    // it.
    std::optional<std::vector<int>> items;  // none: no grid record
    int warnings;
};

TEST_F(DataLoadTest, GridFromItsStoredRecord) {
    // The four arrays describe the same parts index by index, so a single missing angle refuses
    // the whole record instead of keeping the part that is complete.
    const std::vector<GridCase> cases = {
        {"empty string", "", std::nullopt, 0},
        {"four empty arrays", R"({"items":[],"angles":[],"rows":[],"cols":[]})", std::vector<int>{},
         0},
        {"two parts", R"({"items":[7,9],"angles":[270,0],"rows":[1,1],"cols":[2,3]})",
         std::vector<int>{7, 9}, 0},
        {"not json", "gridInventory", std::nullopt, 1},
        {"arrays of unequal length", R"({"items":[7,9],"angles":[0],"rows":[1,1],"cols":[2,3]})",
         std::nullopt, 1},
    };
    for (auto& c : cases) {
        runtime->GetLog().Clear();
        Store().SetString("gridInventory", c.stored);
        data.Load();
        const auto& grid = data.StartDetailsGrigInventory();
        // Has to stop the test on a mismatch, because the comparison below dereferences the
        // expected list whenever a grid was loaded.
        ASSERT_EQ(grid.has_value(), c.items.has_value()) << c.name;
        if (grid) {
            EXPECT_EQ(grid->items, *c.items) << c.name;
        }
        EXPECT_EQ(WarningCount(), c.warnings) << c.name;
    }
}

TEST_F(DataLoadTest, GridEntriesKeepTheirAnglesAndCells) {
    Store().SetString("gridInventory",
                      R"({"items":[7,9],"angles":[270,0],"rows":[1,1],"cols":[2,3]})");
    data.Load();
    const auto& grid = *data.StartDetailsGrigInventory();
    // Entries with the same index belong together: part 7 stands at row 1, column 2, turned by
    // 270, and part 9 beside it at column 3, unturned.
    EXPECT_EQ(grid.angles, (std::vector<int>{270, 0}));
    EXPECT_EQ(grid.rows, (std::vector<int>{1, 1}));
    EXPECT_EQ(grid.cols, (std::vector<int>{2, 3}));
}

TEST_F(DataLoadTest, LoadEmptiesObstaclesAndLeavesTheRunState) {
    auto& level = data.LevelManager();
    // Obstacles are gathered anew for each level, so a load drops this entry, while the three
    // values set below pass through it untouched.
    level.Obstacles.emplace(12.5f, nullptr);
    level.IsWin = true;
    level.StartPos = 3.0f;
    level.EndPos = 80.0f;
    data.Load();
    EXPECT_TRUE(level.Obstacles.empty());
    EXPECT_TRUE(level.IsWin);
    EXPECT_EQ(level.StartPos, 3.0f);
    EXPECT_EQ(level.EndPos, 80.0f);
}

}  // namespace
