/*
 * Loads a small scene built in code and checks what the manager has done by the time other
 * components start. Probe components stand before and after the manager in the node list and
 * record what they find in the shared LevelManager at their start step. The tests load the scene
 * once or twice, then compare the probes, the camera, the frame settings and the vehicle with what
 * Data holds. Data outlives a scene load, so entries from one load can reach the next unless they
 * are emptied.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Managament/GameManager.h"
#include "Core/Notify/GameMessages.h"
#include "New/Player/Player.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Render/FollowCamera.h"
#include "support/TestRuntime.h"

namespace {

using Core::Managament::Data;

// Stands for an obstacle or a pickup: at its start step it enters itself in the registry
// and reads the current vehicle, as they do.
class StartProbe : public Engine::Component {
public:
    // The second value of emplace is false when the key is already taken. Early uses key 5 and
    // Late key 6, so entered stays false if an old entry with that key is still in the registry.
    void OnStart() override {
        auto& level = Core::Managament::DataController(GetRuntime()).GetData()->LevelManager();
        sawPlayer = level.Player.Value().Get();
        const float z = GetNode().Name() == "Early" ? 5.0f : 6.0f;
        entered = level.Obstacles.emplace(z, Engine::Ref<::Obstacles::ObstacleData>()).second;
    }
    New::Player::Player* sawPlayer = nullptr;
    bool entered = false;
};

class GameManagerTest : public ::testing::Test {
protected:
    // Builds the scene in memory and makes it build index 0, but does not load it, so a test can
    // first put leftovers into Data. StartProbe has to be registered before the load, since the
    // nodes name it by its type string.
    void SetUp() override {
        runtime->Registry().Register<StartProbe>("StartProbe");
        // Probes before and after the manager: the rule must not hang on node order.
        Engine::Json nodes = Engine::Json::array({
            {{"name", "Early"}, {"components", Engine::Json::array({{{"type", "StartProbe"}}})}},
            {{"name", "MainCamera"},
             {"components",
              Engine::Json::array({{{"type", "Camera"}}, {{"type", "FollowCamera"}}})}},
            {{"name", "GameManager"},
             {"components", Engine::Json::array({{{"type", "GameManager"},
                                                  {"_player", "Templates/Player"},
                                                  {"_cam", "MainCamera"},
                                                  {"_fps", 30}}})}},
            {{"name", "Late"}, {"components", Engine::Json::array({{{"type", "StartProbe"}}})}},
        });
        auto scene = std::make_unique<Engine::SceneAsset>();
        Engine::Json j = {{"nodes", nodes}};
        Engine::Fields f(Engine::Fields::Mode::Read, j, nullptr, "Scenes/Ordering");
        scene->Describe(f);
        runtime->Assets().Add("Scenes/Ordering", std::move(scene));
        runtime->Scenes().SetBuildList({"Scenes/Ordering"});
        data = Core::Managament::DataController(*runtime).GetData();
    }
    // The step after the load runs the start steps, which fill the probes. A failed ASSERT in here
    // leaves this helper, not the calling test.
    void Load() {
        ASSERT_TRUE(runtime->Scenes().LoadNow(0));
        runtime->Step(0.02f);
    }
    // Looks the probe up afresh at each call, because a reload replaces the nodes and a pointer
    // kept from before it would be stale.
    StartProbe* Probe(const char* name) {
        return runtime->Scenes().Find(name)->GetComponent<StartProbe>();
    }

    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime();
    Data* data = nullptr;
};

TEST_F(GameManagerTest, TheVehicleExistsHiddenAndRecordedBeforeAnythingStarts) {
    // A registry left by the level before: the vehicle's Data.Load must empty it first.
    data->LevelManager().Obstacles.emplace(5.0f, Engine::Ref<::Obstacles::ObstacleData>());
    Load();
    auto* player = data->LevelManager().Player.Value().Get();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(data->LevelManager().StartPos, player->carTransform->Position().z);
    // Early comes before the manager and Late after it. Both must see the same pointer, so
    // recording the vehicle in the manager's own start step would be too late for Early.
    for (const char* name : {"Early", "Late"}) {
        EXPECT_EQ(Probe(name)->sawPlayer, player) << name;
    }
    EXPECT_TRUE(Probe("Early")->entered);
    EXPECT_TRUE(Probe("Late")->entered);
    auto* cam = runtime->Scenes().Find("MainCamera")->GetComponent<Engine::Render::FollowCamera>();
    EXPECT_EQ(cam->FollowTarget(), player->carTransform.Get());
    EXPECT_EQ(cam->LookAtTarget(), player->carTransform.Get());
    // The 30 is the _fps value given to the manager in SetUp.
    EXPECT_EQ(runtime->GetTime().targetFrameRate, 30);
    EXPECT_EQ(runtime->GetTime().vSyncCount, 0);
}

TEST_F(GameManagerTest, ARestartMakesOneNewVehicleAndAFreshRegistry) {
    Load();
    // Held as a Ref, which turns empty when its target is destroyed. A raw pointer could not show
    // that the first vehicle is gone.
    Engine::Ref<New::Player::Player> first = data->LevelManager().Player.Value();
    ASSERT_TRUE(first);
    Load();
    EXPECT_FALSE(first);  // gone with its scene
    ASSERT_NE(data->LevelManager().Player.Value().Get(), nullptr);
    // Both loads enter the keys 5 and 6, so the second emplace succeeds only if the registry was
    // emptied in between.
    EXPECT_TRUE(Probe("Early")->entered);
    EXPECT_TRUE(Probe("Late")->entered);
    int vehicles = 0;
    // A vehicle left over from the first load, or one made twice, would bring the count to 2.
    for (auto& root : runtime->Scenes().ActiveScene().Roots())
        if (root->GetComponent<New::Player::Player>()) ++vehicles;
    EXPECT_EQ(vehicles, 1);
}

TEST_F(GameManagerTest, StartGameShowsTheVehicle) {
    Load();
    auto* player = data->LevelManager().Player.Value().Get();
    // Publish runs the handlers before it returns, so no frame is needed before the check. The
    // second message shows that a repeated start does not hide the vehicle again.
    Core::Notify::GameMessages::Publish(*runtime, Core::Notify::StateGame::START_GAME);
    EXPECT_TRUE(player->GetNode().ActiveSelf());
    Core::Notify::GameMessages::Publish(*runtime, Core::Notify::StateGame::START_GAME);
    EXPECT_TRUE(player->GetNode().ActiveSelf());
}

}  // namespace
