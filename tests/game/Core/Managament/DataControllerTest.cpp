/*
 * DataController is a thin handle: GetData reaches one Data object per runtime, read from the
 * database asset on first use. The tests check that sharing, the state before any Load, and the
 * null result when the asset is unusable.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "support/TestRuntime.h"

using Core::Managament::Data;
using Core::Managament::DataController;

namespace {

TEST(DataControllerTest, EveryControllerHandsOutTheSameDataReadOnce) {
    auto runtime = TestSupport::MakeRuntime();
    Data* first = DataController(*runtime).GetData();
    Data* second = DataController(*runtime).GetData();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(runtime->GetLog().Count("Deserialize"), 1);
}

TEST(DataControllerTest, NewDataHoldsTheConstructedState) {
    auto runtime = TestSupport::MakeRuntime();
    Data* data = DataController(*runtime).GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->StartDetailsInventory().empty());
    // Before Load the grid record exists but is empty, and the level is 0; a load from an empty
    // store gives no grid record and level 1.
    ASSERT_TRUE(data->StartDetailsGrigInventory().has_value());
    EXPECT_TRUE(data->StartDetailsGrigInventory()->items.empty());
    EXPECT_EQ(data->LevelManager().Level.Value(), 0);
    EXPECT_EQ(data->SkinManager().FillStep, 0.2f);
}

TEST(DataControllerTest, MissingOrForeignAssetGivesNone) {
    struct Case {
        const char* name;
        const char* databaseFile;  // null: no file at all
    };
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"a skin", R"({"type":"Skin","_id":100})"}}) {
        TestSupport::TempDir content;
        // The skin is valid JSON of another type, so it is refused without failing the runtime.
        if (c.databaseFile) content.Write("Data/Database.json", c.databaseFile);
        auto runtime = TestSupport::MakeRuntime({}, content.Path());
        EXPECT_EQ(DataController(*runtime).GetData(), nullptr) << c.name;
        EXPECT_FALSE(runtime->Failed()) << c.name;
    }
}

}  // namespace
