/*
 * Fills the settings store, loads it into Data and deletes through the component. It then looks at
 * the store, at the fields in memory and at a second runtime over the same folder, because the
 * deletion must reach the first and the last but not the memory.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Managament/ExtensionModel.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

namespace {

TEST(ExtensionModelTest, DeleteAllDataEmptiesTheStoreOnly) {
    TestSupport::TempDir dataDir;
    auto runtime = TestSupport::MakeRuntime(dataDir.Path());
    auto& store = runtime->Settings();
    store.SetInt("Level", 5);
    store.SetFloat("LastFillValue", 0.4f);
    store.SetString("inventory", R"({"items":[7],"angles":[],"rows":[],"cols":[]})");
    auto& data = *Core::Managament::DataController(*runtime).GetData();
    data.Load();

    auto* model = runtime->CreateNode("Debug")->AddComponent<Core::Managament::ExtensionModel>();
    model->DeleteAllData();

    for (const char* key : {"Level", "LastFillValue", "inventory"}) EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(runtime->GetLog().Lines().back().text, "<color=#FF9700>DELETED</color>");
    EXPECT_EQ(data.LevelManager().Level.Value(), 5);  // memory is left as it was
    // With the keys gone, Load falls back to the defaults: level 1 and a tray holding part 200.
    data.Load();
    EXPECT_EQ(data.LevelManager().Level.Value(), 1);
    EXPECT_EQ(data.StartDetailsInventory(), std::vector<int>{200});

    // The emptied store reaches the folder at the end of this frame, so the step has to come
    // before the second runtime is made.
    runtime->Step(0.02f);
    auto restarted = TestSupport::MakeRuntime(dataDir.Path());
    EXPECT_FALSE(restarted->Settings().HasKey("Level"));
}

}  // namespace
