/*
 * Booting loads scene 0 and runs one frame, after which the tests check which level is active,
 * that Systems was kept and that Boot is gone. The level comes from the "level" argument if there
 * is one, then from the scene's own setting, then from the saved "Level" when that setting is
 * negative. Saved values have to be in the settings before Boot is called, because the choice is
 * made during that call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "GameContent.h"
#include "app/GameRegistration.h"
#include "engine/Core/Runtime.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

namespace {

// A snapshot taken after the boot frame. Systems is looked up in the kept scene, which survives
// the change of level, whereas the Boot node has to vanish along with its scene.
struct BootRun {
    int loaded;  // build index active after the first frame
    bool systemsKept;
    bool bootGone;
};

// Boots like the game does: scene 0 at once, then one frame, at whose end the level loads.
BootRun Boot(Engine::Runtime& runtime) {
    runtime.Scenes().LoadNow(0);
    EXPECT_EQ(runtime.Scenes().ActiveBuildIndex(), 0);  // the level waits for the frame's end
    runtime.Step(0.02f);
    auto& scenes = runtime.Scenes();
    return {scenes.ActiveBuildIndex(), scenes.KeptScene().Find("Systems") != nullptr,
            scenes.Find("Boot") == nullptr};
}

// The bounds are inclusive build indices, and equal bounds mean a fixed result. Without a
// savedLevel nothing is written to the store.
struct BootCase {
    const char* name;
    int levelId;
    int sceneCount;
    std::optional<int> savedLevel;
    int lowest;
    int highest;
};

TEST(BootSceneTest, LoadsTheLevelsScene) {
    // Scene 0 is the boot scene, so five scenes hold levels 1 to 4. A level past the end gives a
    // random one that leaves out the last: 7 of 5 scenes gives 1 to 3, and 12 of 10 gives 1 to 8.
    // Level 0 and an empty store both lead to level 1.
    const BootCase cases[] = {
        {"fresh store", -1, 5, std::nullopt, 1, 1},
        {"level 0", 0, 5, std::nullopt, 1, 1},
        {"level 1", 1, 5, std::nullopt, 1, 1},
        {"level 3", 3, 5, std::nullopt, 3, 3},
        {"level 4 is the last scene", 4, 5, std::nullopt, 4, 4},
        {"level 7 beyond the list", 7, 5, std::nullopt, 1, 3},
        {"saved level", -1, 5, 3, 3, 3},
        {"any negative reads the save", -9, 5, 2, 2, 2},
        {"setting wins over the save", 2, 5, 4, 2, 2},
        {"saved level 12 of 10 scenes", -1, 10, 12, 1, 8},
    };
    for (const BootCase& c : cases) {
        TestSupport::GameContent content(c.sceneCount, c.levelId);
        std::set<int> seen;
        // Over many seeds a random pick must reach both ends of its range and nothing more.
        const int seeds = c.lowest == c.highest ? 1 : 80;
        for (int seed = 1; seed <= seeds; ++seed) {
            auto runtime = TestSupport::MakeRuntime({}, content.Path(), seed);
            if (c.savedLevel) runtime->Settings().SetInt("Level", *c.savedLevel);
            BootRun run = Boot(*runtime);
            seen.insert(run.loaded);
            EXPECT_TRUE(run.systemsKept) << c.name;
            EXPECT_TRUE(run.bootGone) << c.name;
            EXPECT_FALSE(runtime->Failed()) << c.name;
        }
        std::set<int> expected;
        for (int i = c.lowest; i <= c.highest; ++i) expected.insert(i);
        EXPECT_EQ(seen, expected) << c.name;
    }
}

TEST(BootSceneTest, ReadsTheSavedProgressFirst) {
    TestSupport::GameContent content(5, -1);
    auto runtime = TestSupport::MakeRuntime({}, content.Path());
    runtime->Settings().SetInt("Money", 90);
    Boot(*runtime);
    auto* data = Core::Managament::DataController(*runtime).GetData();
    EXPECT_EQ(data->LevelManager().Money.Value(), 90);
    // Only the money was saved, so the tray falls back to the single part of a new game.
    EXPECT_EQ(data->StartDetailsInventory(), std::vector<int>{200});
    // Boot and the call above both ask for the data, yet the asset is read once.
    EXPECT_EQ(runtime->GetLog().Count("Deserialize"), 1);
}

TEST(BootSceneTest, LevelArgumentOverridesSceneAndSave) {
    TestSupport::GameContent content(5, -1);
    Engine::RuntimeOptions options;
    options.contentDir = content.Path();
    // Three sources disagree here: the argument says 3, the save says 2, and the scene's -1 alone
    // would have followed the save.
    options.arguments["level"] = "3";
    Engine::Runtime runtime(options);
    // This runtime is built directly so that it can carry the argument, so the game has to be
    // registered by hand before booting.
    App::RegisterGame(runtime);
    runtime.Settings().SetInt("Level", 2);
    EXPECT_EQ(Boot(runtime).loaded, 3);
}

TEST(BootSceneTest, ShippedContentBootsIntoLevelOneAndKeepsSystems) {
    // The boot scene and the thirty levels.
    TestSupport::TempDir dataDir;
    auto runtime = TestSupport::MakeRuntime(dataDir.Path());
    ASSERT_EQ(runtime->Scenes().SceneCount(), 31);  // the boot scene and thirty levels
    BootRun run = Boot(*runtime);
    EXPECT_EQ(run.loaded, 1);
    EXPECT_TRUE(run.systemsKept);
    EXPECT_TRUE(run.bootGone);
    // Searching the active scene itself shows that the level's own content arrived, not just its
    // index.
    EXPECT_NE(runtime->Scenes().ActiveScene().Find("LevelMarker"), nullptr);
    EXPECT_TRUE(runtime->GetLog().Contains("Scene loaded: 1"));
    EXPECT_FALSE(runtime->Failed());
}

}  // namespace
