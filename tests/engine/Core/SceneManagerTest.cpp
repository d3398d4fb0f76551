#include <algorithm>
#include <string>
#include <vector>

#include "TestComponents.h"

using namespace Engine;
using namespace CoreTests;

namespace {

class SceneManagerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runtime->Scenes().SetBuildList({"Core/Scenes/Alpha", "Core/Scenes/Beta"});
        runtime->Scenes().SceneUnloaded().Subscribe(listening, [](Scene* const& s) {
            Record("unloaded:" + s->Name() + ":" + std::to_string(s->BuildIndex()));
        });
        runtime->Scenes().SceneLoaded().Subscribe(listening, [](Scene* const& s) {
            Record("loaded:" + s->Name() + ":" + std::to_string(s->BuildIndex()));
        });
    }
    SceneManager& Scenes() { return runtime->Scenes(); }
    Reactive::SubscriptionBag listening;
};

TEST_F(SceneManagerTest, BuildListAndActiveIndex) {
    EXPECT_EQ(Scenes().SceneCount(), 2);
    EXPECT_EQ(Scenes().ActiveBuildIndex(), -1);
    ASSERT_TRUE(Scenes().LoadNow(1));
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 1);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Beta");
    EXPECT_NE(Scenes().Find("Main"), nullptr);
}

TEST_F(SceneManagerTest, LoadHappensAtTheEndOfTheFrameWithEventsInOrder) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    runtime->Step(0.01f);
    Take();
    Scenes().LoadScene(1);
    EXPECT_TRUE(Scenes().HasPendingLoad());
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 0);
    runtime->Step(0.01f);
    EXPECT_EQ(Take(),
              (Hooks{// the frame itself still runs the old scene
                     "alpha:frame", "alphaChild:frame", "second:frame",
                     // then the old scene goes, and its event follows
                     "alpha:disable", "alphaChild:disable", "alpha:destroy", "alphaChild:destroy",
                     "second:disable", "second:destroy", "unloaded:Alpha:0",
                     // the new scene is created, then its event
                     "beta:create", "beta:enable", "off:create", "loaded:Beta:1"}));
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 1);
    EXPECT_FALSE(Scenes().HasPendingLoad());
    runtime->Step(0.01f);
    EXPECT_EQ(Take(), (Hooks{"beta:start", "beta:frame"}));
}

TEST_F(SceneManagerTest, LastRequestWinsAndReloadMakesFreshNodes) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    Ref<Node> oldRoot(Scenes().Find("Root"));
    Scenes().LoadScene(1);
    Scenes().LoadScene(0);
    runtime->Step(0.01f);
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 0);
    EXPECT_FALSE(oldRoot);
    ASSERT_NE(Scenes().Find("Root/Child"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().Roots().size(), 2u);
}

TEST_F(SceneManagerTest, UnknownBuildIndexFailsAndKeepsTheScene) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    Take();
    Scenes().LoadScene(7);
    runtime->Step(0.01f);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(runtime->GetLog().Contains("7"));
    EXPECT_EQ(Scenes().ActiveBuildIndex(), 0);
    EXPECT_NE(Scenes().Find("Root"), nullptr);
}

TEST_F(SceneManagerTest, KeptNodesSurviveLoadsAndKeepRunning) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    Node* keeper = runtime->CreateNode("keeper");
    Node* inner = runtime->CreateNode("inner", keeper);
    AddRecorder(inner, "keep");
    runtime->KeepAcrossLoads(inner);  // keeps its whole root
    Ref<Node> k(keeper);
    Scenes().LoadScene(1);
    runtime->Step(0.01f);
    runtime->Step(0.01f);
    ASSERT_TRUE(k);
    EXPECT_EQ(Scenes().Find("keeper/inner"), inner);
    EXPECT_EQ(keeper->GetScene(), &Scenes().KeptScene());
    Hooks heard = Take();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "keep:destroy"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "keep:frame"), 2);
    Scenes().LoadScene(0);
    runtime->Step(0.01f);
    EXPECT_TRUE(k);
}

// Unload hooks and handlers that look at, or add to, the scene being replaced.
class UsesScenesWhileUnloading : public Component {
public:
    void OnDisable() override { GetRuntime().Scenes().ActiveScene().Find("Root"); }
    void OnDestroy() override {
        auto& scenes = GetRuntime().Scenes();
        Record(std::string("find:") + (scenes.Find("Root/Child") ? "yes" : "no"));
        GetRuntime().CreateNode("madeWhileUnloading");
    }
};

TEST_F(SceneManagerTest, UnloadHooksMayUseTheSceneManager) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    Scenes().Find("Root")->AddComponent<UsesScenesWhileUnloading>();
    Scenes().SceneUnloaded().Subscribe(listening, [this](Scene* const&) {
        Record("active while unloading:" + std::to_string(Scenes().ActiveScene().Roots().size()));
    });
    Scenes().LoadScene(1);
    runtime->Step(0.01f);
    ASSERT_EQ(Scenes().ActiveBuildIndex(), 1);
    // What was made during the unload went with the old scene.
    EXPECT_EQ(Scenes().Find("madeWhileUnloading"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().Roots().size(), 2u);
    Hooks heard = Take();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "active while unloading:0"), heard.end());
}

TEST_F(SceneManagerTest, SceneSettingsAreRead) {
    ASSERT_TRUE(Scenes().LoadNow(1));
    Node* main = Scenes().Find("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Layer(), 3);
    EXPECT_EQ(main->Position(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(main->EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_FALSE(Scenes().Find("Sleeper")->ActiveSelf());
    EXPECT_FALSE(main->Components()[1]->Enabled());
}

}  // namespace

// A scene outside the build list, by path: it loads at the end of the frame like any other,
// has no build index, and the scene before it is unloaded with its event.
TEST_F(SceneManagerTest, AScenePathOutsideTheBuildList) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    runtime->Step(0.01f);
    Take();
    Scenes().LoadScene(1);
    Scenes().LoadScene("Core/Scenes/Beta");  // the last request wins
    runtime->Step(0.01f);
    const Hooks hooks = Take();
    EXPECT_NE(std::find(hooks.begin(), hooks.end(), "unloaded:Alpha:0"), hooks.end());
    EXPECT_EQ(hooks.back(), "loaded:Beta:-1");
    EXPECT_EQ(Scenes().ActiveBuildIndex(), -1);
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Beta");
    ASSERT_TRUE(Scenes().LoadNow(0));
    EXPECT_EQ(Take().back(), "loaded:Alpha:0");
    EXPECT_FALSE(Scenes().LoadNow("Core/Scenes/Nowhere"));
}

// A failed load while someone listens (a screen that shows it): the listener hears the line,
// the old scene stays, the run goes on and only its exit code says it failed. With no one
// listening, the run fails as on any content error.
TEST_F(SceneManagerTest, AFailedLoadGoesToItsListenerOrFailsTheRun) {
    ASSERT_TRUE(Scenes().LoadNow(0));
    std::vector<std::string> heard;
    auto shown = Scenes().LoadFailed().Subscribe(
        [&heard](const std::string& line) { heard.push_back(line); });
    EXPECT_FALSE(Scenes().LoadNow("Core/Scenes/Nowhere"));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("Core/Scenes/Nowhere"), std::string::npos) << heard[0];
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Alpha");
    EXPECT_FALSE(runtime->QuitRequested());
    EXPECT_EQ(runtime->ExitCode(), 1);

    shown.End();
    EXPECT_FALSE(Scenes().LoadNow("Core/Scenes/Elsewhere"));
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(Scenes().ActiveScene().Name(), "Alpha");
}
