/*
 * Checks how saves fill a meter that unlocks skins, and which skin counts as current and next for
 * a given store. Each test puts values in the runtime's settings, calls Load on the shared Data
 * object so its SkinManager picks them up, and then reads the manager or the store again after a
 * Save. Settings must therefore be written before Load.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "GameContent.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

using Core::Managament::Data;
using Core::Managament::DataController;
using Core::Managament::SkinManager;

namespace {

// Turns an empty reference into nullopt, so a test can expect "no skin" by plain comparison
// without dereferencing null.
std::optional<int> IdOf(const Engine::Ref<Skins::Skin>& skin) {
    return skin ? std::optional<int>(skin->Id()) : std::nullopt;
}

TEST(SkinManagerTest, EveryFifthSaveWearsTheNextSkin) {
    TestSupport::TempDir dataDir;
    auto runtime = TestSupport::MakeRuntime(dataDir.Path());
    Data& data = *DataController(*runtime).GetData();
    auto& store = runtime->Settings();
    data.Load();
    ASSERT_EQ(IdOf(data.SkinManager().NextSkin), 101);

    struct Expected {
        float fill;
        int skinId;
    };
    // What the store holds after each save: the meter gains 0.2 a time, and the fifth save takes
    // it from 0.8 to full, which resets it to 0 and moves the skin from 100 to 101.
    const Expected after[] = {{0.2f, 100}, {0.4f, 100}, {0.6f, 100},
                              {0.8f, 100}, {0.0f, 101}, {0.2f, 101}};
    for (const Expected& e : after) {
        data.Save();
        runtime->Step(0.02f);
        // The fallback of -1 matches no expected value, so a key that was never written fails the
        // check.
        EXPECT_EQ(store.GetFloat("LastFillValue", -1.0f), e.fill);
        EXPECT_EQ(store.GetInt("SkinId", -1), e.skinId);
        data.Load();  // every level starts with a Load
    }
    EXPECT_EQ(IdOf(data.SkinManager().CurrentSkin), 101);
    EXPECT_EQ(IdOf(data.SkinManager().NextSkin), 102);
}

// An earlier skin chosen: the meter still fills towards the one after the last unlocked,
// and a choice of a skin not yet unlocked is refused.
TEST(SkinManagerTest, AChosenSkinLeavesTheMeterOnTheNextLockedOne) {
    auto runtime = TestSupport::MakeRuntime();
    // Only the worn skin is stored, with no SkinUnlocked; Load still counts 100 up to 102 as
    // unlocked.
    runtime->Settings().SetInt("SkinId", 102);
    runtime->Settings().SetFloat("LastFillValue", 0.8f);
    Data& data = *DataController(*runtime).GetData();
    data.Load();
    SkinManager& skins = data.SkinManager();
    EXPECT_EQ(skins.UnlockedIds(), (std::vector<int>{100, 101, 102}));
    EXPECT_FALSE(skins.Choose(103));
    ASSERT_TRUE(skins.Choose(100));
    EXPECT_EQ(runtime->Settings().GetInt("SkinId"), 100);
    EXPECT_EQ(IdOf(skins.CurrentSkin), 100);
    // Still 103, not 101: wearing 100 does not move the target back to a skin already unlocked.
    EXPECT_EQ(IdOf(skins.NextSkin), 103);
    data.Save();  // the meter full: the next skin unlocked and worn
    EXPECT_EQ(runtime->Settings().GetInt("SkinId"), 103);
    EXPECT_EQ(runtime->Settings().GetInt("SkinUnlocked"), 103);
    data.Load();
    EXPECT_EQ(skins.UnlockedIds(), (std::vector<int>{100, 101, 102, 103}));
    EXPECT_EQ(skins.NextId, 104);
}

// With 104 worn there is no higher id, so the target wraps to 100; the save from 0.8 then wears
// 100 and empties the meter.
TEST(SkinManagerTest, AfterTheLastSkinTheMeterFillsTowardsTheFirst) {
    auto runtime = TestSupport::MakeRuntime();
    runtime->Settings().SetInt("SkinId", 104);
    runtime->Settings().SetFloat("LastFillValue", 0.8f);
    Data& data = *DataController(*runtime).GetData();
    data.Load();
    SkinManager& skins = data.SkinManager();
    EXPECT_EQ(IdOf(skins.CurrentSkin), 104);
    EXPECT_EQ(skins.NextId, 100);
    EXPECT_EQ(IdOf(skins.NextSkin), 100);
    data.Save();
    EXPECT_EQ(runtime->Settings().GetInt("SkinId"), 100);
    EXPECT_EQ(runtime->Settings().GetFloat("LastFillValue", -1.0f), 0.0f);
}

TEST(SkinManagerTest, ShippedSkinsHaveBothPictures) {
    auto runtime = TestSupport::MakeRuntime();
    Data& data = *DataController(*runtime).GetData();
    for (int id = 100; id <= 104; ++id) {
        runtime->Settings().SetInt("SkinId", id);
        data.Load();
        const auto& skin = data.SkinManager().CurrentSkin;
        // Asserts rather than expects, since the lines below dereference the skin and its
        // pictures.
        ASSERT_TRUE(skin) << id;
        ASSERT_NE(skin->Background(), nullptr) << id;
        ASSERT_NE(skin->Foreground(), nullptr) << id;
        EXPECT_GT(skin->Foreground()->Width(), 0) << id;
        EXPECT_EQ(skin->Foreground()->Size(), skin->Background()->Size()) << id;
    }
    EXPECT_FALSE(runtime->Failed());
}

// One store and skin set with the expected lookup. An empty `current` or `next` means no such skin
// is loaded, while `nextId` always holds a number, even one without a skin.
struct LookupCase {
    const char* name;
    std::vector<int> skins;
    std::optional<int> storedId;  // none: fresh store
    std::optional<int> current;
    int nextId;
    std::optional<int> next;
};

TEST(SkinManagerTest, FindsCurrentAndNextSkin) {
    // Stored ids 99 and 200 fall back to skin 100, but 150 and a missing 102 leave no current
    // skin. The next id is the nearest higher one present, so 102 gives 103 across the gap; with
    // none higher it is 100, even where skin 100 does not exist.
    const std::vector<LookupCase> cases = {
        {"fresh store", {100, 101, 102}, std::nullopt, 100, 101, 101},
        {"middle", {100, 101, 102, 103, 104}, 102, 102, 103, 103},
        {"unknown id, no successor", {100, 101, 102}, 150, std::nullopt, 100, 100},
        {"id below the bodies", {100, 101, 102}, 99, 100, 101, 101},
        {"id of an ordinary part", {100, 101, 102}, 200, 100, 101, 101},
        {"unknown id before a gap", {100, 101, 103}, 102, std::nullopt, 103, 103},
        {"no skin 100 and nothing after", {101, 102}, 102, 102, 100, std::nullopt},
        {"no skins at all", {}, std::nullopt, std::nullopt, 100, std::nullopt},
    };
    for (const LookupCase& c : cases) {
        // Fresh content and runtime for each case, so no stored id carries over; the content is
        // declared first and so outlives the runtime that reads it.
        TestSupport::GameContent content(2, std::nullopt, c.skins);
        auto runtime = TestSupport::MakeRuntime({}, content.Path());
        if (c.storedId) runtime->Settings().SetInt("SkinId", *c.storedId);
        Data& data = *DataController(*runtime).GetData();
        data.Load();
        const SkinManager& skins = data.SkinManager();
        EXPECT_EQ(IdOf(skins.CurrentSkin), c.current) << c.name;
        EXPECT_EQ(skins.NextId, c.nextId) << c.name;
        EXPECT_EQ(IdOf(skins.NextSkin), c.next) << c.name;
    }
}

}  // namespace
