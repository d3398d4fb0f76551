/*
 * Drives a particle system through whole emission cycles and checks when it emits, when it still
 * counts as playing, and how many particles are alive. The fixture sets a one-second cycle,
 * half-second lives and 20 particles a second; tests change these settings, then advance time in
 * fixed steps. Emitting ends first, and playing ends once the last particle has died.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Render/ParticleSystem.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Render::ParticleSystem;

namespace {
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeEngineRuntime();
        Node* node = runtime->CreateNode("Flames");
        node->SetPosition({0, 1, 0});
        flames = node->AddComponent<ParticleSystem>();  // plays on awake
        flames->Main().duration = 1.0f;
        flames->Main().startLifetime = 0.5f;
        flames->Emission().rate = 20.0f;
    }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest step count: should 0.6 / 0.05 come out
        // just under 12, plain truncation would lose a step.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) runtime->Step(0.05f);
    }
    std::unique_ptr<Runtime> runtime;
    ParticleSystem* flames = nullptr;
};
}  // namespace

TEST_F(ParticleSystemTest, LoopingKeepsEmittingCycleAfterCycle) {
    Run(5.0f);
    EXPECT_TRUE(flames->IsEmitting());
    EXPECT_TRUE(flames->IsPlaying());
    // 20 per second, each living half a second: about ten out at any time.
    EXPECT_NEAR(static_cast<int>(flames->ParticleCount()), 10, 2);
    float highest = 0.0f;
    for (const auto& p : flames->Particles()) {
        EXPECT_GE(p.position.y, 1.0f);  // they rise from the node, within the cone
        highest = std::max(highest, p.position.y);
    }
    EXPECT_GT(highest, 1.5f);
}

TEST_F(ParticleSystemTest, SwitchingLoopingOffFinishesTheCycleThenStops) {
    Run(2.5f);  // halfway through the third cycle
    flames->Main().looping = false;
    // This reaches 2.9 s, still inside the third cycle; the next run reaches 3.1 s, just past its
    // end. Particles born near 3.0 s live until about 3.5 s, so the run to 3.7 s outlasts them.
    Run(0.4f);
    EXPECT_TRUE(flames->IsEmitting()) << "the cycle under way runs to its end";
    Run(0.2f);
    EXPECT_FALSE(flames->IsEmitting());
    EXPECT_TRUE(flames->IsPlaying()) << "the last particles live out their lifetime";
    EXPECT_GT(flames->ParticleCount(), 0u);
    Run(0.6f);
    EXPECT_EQ(flames->ParticleCount(), 0u);
    EXPECT_FALSE(flames->IsPlaying());
    Run(2.0f);
    EXPECT_EQ(flames->ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, NonLoopingPlaysOneCycleEachPlay) {
    // The system already plays from awake, so it is stopped and emptied first; the exact burst
    // count below needs a fresh start.
    flames->Stop();
    flames->Clear();
    flames->Main().looping = false;
    flames->Emission().burst = 5;
    flames->Play();
    EXPECT_EQ(flames->ParticleCount(), 5u);  // the burst comes at the cycle's start
    Run(1.0f);
    EXPECT_FALSE(flames->IsEmitting());
    Run(0.6f);
    EXPECT_FALSE(flames->IsPlaying());
    flames->Play();
    EXPECT_TRUE(flames->IsEmitting());
    Run(0.5f);
    EXPECT_GT(flames->ParticleCount(), 5u);
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndMaxParticlesCaps) {
    flames->Main().maxParticles = 4;
    flames->Main().startLifetime = 5.0f;
    // At 20 a second this would emit 40 particles, and none dies within its 5 s life, so only the
    // cap keeps the count at 4.
    Run(2.0f);
    EXPECT_EQ(flames->ParticleCount(), 4u);
    flames->Stop();
    EXPECT_FALSE(flames->IsEmitting());
    EXPECT_TRUE(flames->IsPlaying());
    Run(5.1f);
    EXPECT_FALSE(flames->IsPlaying());
}
