/*
 * Checks how a pool of effect nodes is filled, handed out, grown and tied to the level that made
 * it. The fixture registers a template as an asset and MakePool turns it into a pool; Get then
 * hands out entries, and an entry counts as free again as soon as it is set inactive.
 * SharedInstance finds the pool through the runtime, so each test, having a runtime of its own,
 * begins without one. The last two tests make the pool from a component in a loaded scene and try
 * templates that the pool refuses.
 */
#include <gtest/gtest.h>

#include "Core/Pool/ObjectPool.h"
#include "Core/Pool/Pool.h"
#include "Enviroment/Bullet.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/FieldsJson.h"
#include "support/TestRuntime.h"

using Core::Pool::ObjectPool;
using Enviroment::PoolObject;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeRuntime();
        // The Bullet component is what lets the pool accept this template: it passes for the
        // PoolObject that must sit on the root, which a RectTransform further down does not.
        Engine::Json node = {{"name", "Hit"},
                             {"components", Engine::Json::array({{{"type", "Bullet"}}})}};
        // The asset store takes ownership of the template; effect is only a plain pointer to it.
        effect = static_cast<Engine::NodeTemplate*>(
            runtime->Assets().Add("Templates/Hit", std::make_unique<Engine::NodeTemplate>(node)));
    }
    ObjectPool<PoolObject>* MakePool(int amount) {
        return ObjectPool<PoolObject>::Create(*runtime, "PoolObject", effect, amount);
    }
    std::unique_ptr<Engine::Runtime> runtime;
    Engine::NodeTemplate* effect = nullptr;
};

}  // namespace

TEST_F(ObjectPoolTest, MakesInactiveCopiesUnderItsContainer) {
    auto* pool = MakePool(3);
    ASSERT_EQ(pool->pooledObjects.size(), 3u);
    Engine::Node* container = runtime->Scenes().Find("PooledPoolObjectContainer");
    ASSERT_NE(container, nullptr);
    for (auto& obj : pool->pooledObjects) {
        EXPECT_FALSE(obj->ActiveInHierarchy());
        EXPECT_EQ(obj->GetNode().Parent(), container);
    }
    EXPECT_EQ(ObjectPool<PoolObject>::SharedInstance(*runtime), pool);
}

TEST_F(ObjectPoolTest, GrowsWhenAllAreBusyAndReusesOnlyTheFirstAmount) {
    auto* pool = MakePool(10);
    std::vector<PoolObject*> taken;
    // Nothing is set inactive between the calls, so ten calls take all ten entries, beginning with
    // index 0.
    for (int i = 0; i < 10; ++i) taken.push_back(pool->Get());
    EXPECT_EQ(taken.front(), pool->pooledObjects[0].Get());

    PoolObject* eleventh = pool->Get();
    EXPECT_EQ(pool->pooledObjects.size(), 11u);
    EXPECT_TRUE(eleventh->ActiveInHierarchy());

    // Going inactive is all it takes to return an entry. Index 0 is then the only free one, so the
    // next Get gives it out again instead of growing the pool.
    taken[0]->SetActive(false);
    EXPECT_EQ(pool->Get(), taken[0]);
    // The grown entry is beyond amountToPool: once free it is never handed out again.
    eleventh->SetActive(false);
    // Keeps the first ten busy while index 10 is the only inactive entry. Get passes it over and
    // makes index 11, which brings the size to 12.
    for (auto* t : taken) t->SetActive(true);
    PoolObject* twelfth = pool->Get();
    EXPECT_NE(twelfth, eleventh);
    EXPECT_EQ(pool->pooledObjects.size(), 12u);
}

TEST_F(ObjectPoolTest, PoolComponentFillsTheSharedInstanceAndItGoesWithItsLevel) {
    Engine::Json scene = {
        {"nodes",
         Engine::Json::array({{{"name", "Level"},
                               {"components", Engine::Json::array({{{"type", "Pool"},
                                                                    {"_template", "Templates/Hit"},
                                                                    {"_amount", 4}}})}}})}};
    auto asset = std::make_unique<Engine::SceneAsset>();
    Engine::Json fields = scene;
    Engine::Fields f(Engine::Fields::Mode::Read, fields);
    asset->Describe(f);
    runtime->Assets().Add("Scenes/PoolLevel", std::move(asset));
    // The same scene is listed twice so that loading index 1 replaces the level with a fresh copy
    // of itself.
    runtime->Scenes().SetBuildList({"Scenes/PoolLevel", "Scenes/PoolLevel"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    // The Pool component makes its pool when the level runs, not when it loads, so a step has to
    // come before the lookup.
    runtime->Step(0.02f);
    auto* pool = ObjectPool<PoolObject>::SharedInstance(*runtime);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->amountToPool, 4);

    // No step follows this load on purpose: the new level holds a Pool component too, and once it
    // ran, SharedInstance would no longer be null.
    runtime->Scenes().LoadNow(1);  // the old level, its container and its pool are gone
    EXPECT_EQ(ObjectPool<PoolObject>::SharedInstance(*runtime), nullptr);
}

// A template that cannot be handed out (no PoolObject on its root, or none at all) would
// leave every copy standing in the scene: the pool refuses it at its start, in one line.
TEST_F(ObjectPoolTest, RefusesATemplateWithoutAPooledObjectAndMakesNothing) {
    Engine::Json plainNode = {{"name", "Rock"},
                              {"components", Engine::Json::array({{{"type", "RectTransform"}}})}};
    auto* plain = static_cast<Engine::NodeTemplate*>(
        runtime->Assets().Add("Templates/Rock", std::make_unique<Engine::NodeTemplate>(plainNode)));
    const struct {
        Engine::NodeTemplate* tmpl;
        const char* line;
    } cases[] = {
        {plain,
         "Pool PoolObject: template Templates/Rock has no PoolObject on its root; no pool made"},
        {nullptr, "Pool PoolObject: template (none) has no PoolObject on its root; no pool made"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Comparing the root count before and after shows that a refused pool leaves neither a
        // container nor copies in the scene.
        const size_t roots = runtime->Scenes().ActiveScene().Roots().size();
        EXPECT_EQ(ObjectPool<PoolObject>::Create(*runtime, "PoolObject", c.tmpl, 5), nullptr);
        runtime->Step(0.02f);
        EXPECT_EQ(runtime->Scenes().ActiveScene().Roots().size(), roots);
        // Each case has a line of its own, so what the first case logged does not add to the count
        // of the second.
        EXPECT_EQ(runtime->GetLog().Count(c.line), 1);
        EXPECT_EQ(ObjectPool<PoolObject>::SharedInstance(*runtime), nullptr);
    }
}
