/*
 * Checks that progress goes out through Data.Save and comes back through Data.Load. The cases put
 * values in the settings store or in the level fields, run Save and Load on the shared Data, then
 * read the raw store keys, the fields or both. The restart case runs two runtimes one after the
 * other on the same temp folder.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

using Core::Managament::Data;
using Core::Managament::DataController;

namespace {

Data& GetData(Engine::Runtime& runtime) {
    return *DataController(runtime).GetData();
}

TEST(DataSaveTest, WonLevelSurvivesARestart) {
    TestSupport::TempDir dataDir;
    {
        // The inner scope destroys the first runtime before the second one opens the folder, so
        // the values read below can only come from disk.
        auto runtime = TestSupport::MakeRuntime(dataDir.Path());
        Data& data = GetData(*runtime);
        data.Load();
        auto& level = data.LevelManager();
        level.Level = level.Level + 1;  // what the win screen does before saving
        level.Money = 275;
        level.InventoryLevel = 1;
        data.Save();
        runtime->Step(0.02f);  // the store is written at the end of the frame
    }
    auto runtime = TestSupport::MakeRuntime(dataDir.Path());
    auto& store = runtime->Settings();
    // The fallback of -1 differs from the expected values, so a missing key fails here. A fresh
    // store loads as level 1, and the win makes it 2.
    EXPECT_EQ(store.GetInt("Level", -1), 2);
    EXPECT_EQ(store.GetInt("Money", -1), 275);
    EXPECT_EQ(store.GetInt("InventoryLevel", -1), 1);
    EXPECT_EQ(store.GetInt("Tutor", -1), 0);

    Data& data = GetData(*runtime);
    data.Load();
    EXPECT_EQ(data.LevelManager().Level.Value(), 2);
    EXPECT_EQ(data.LevelManager().Money.Value(), 275);
    EXPECT_EQ(data.LevelManager().InventoryLevel, 1);
    EXPECT_FALSE(data.LevelManager().IsTutor);
}

TEST(DataSaveTest, WithoutAVehicleThePartKeysKeepTheirValues) {
    auto runtime = TestSupport::MakeRuntime();
    auto& store = runtime->Settings();
    const std::string tray = R"({"items":[200,7],"angles":[],"rows":[],"cols":[]})";
    store.SetString("inventory", tray);
    Data& data = GetData(*runtime);
    data.Load();
    // No vehicle is recorded, so Save has no tray or grid to read and must leave both keys alone
    // instead of storing empty lists.
    data.Save();
    EXPECT_EQ(store.GetString("inventory"), tray);
    EXPECT_FALSE(store.HasKey("gridInventory"));
}

// A level chosen at launch is the one shown and reloaded; its win saves the next one but
// never lowers the saved level.
TEST(DataSaveTest, ALevelChosenAtLaunchMovesOnWithoutLoweringTheSavedOne) {
    struct Case {
        int saved, played, savedAfterWin;
    };
    // With 2 saved and 3 played, the win stores 4. With 10 saved, the same win gives 4 in memory
    // while the store stays at 10.
    for (const Case c : {Case{2, 3, 4}, Case{10, 3, 10}}) {
        auto runtime = TestSupport::MakeRuntime();
        runtime->Settings().SetInt("Level", c.saved);
        Data& data = GetData(*runtime);
        data.Load();
        data.PlayLevel(c.played);
        data.Load();  // each level's player reads the progress again
        // A reference to the field inside Data, so the later checks see what Save and Load did to
        // it.
        auto& level = data.LevelManager().Level;
        EXPECT_EQ(level.Value(), c.played);
        level = level.Value() + 1;
        data.Save();
        data.Load();
        EXPECT_EQ(level.Value(), c.played + 1) << "the next level after a win";
        EXPECT_EQ(runtime->Settings().GetInt("Level", -1), c.savedAfterWin);
    }
}

}  // namespace
