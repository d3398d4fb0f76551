#include <gtest/gtest.h>

#include "Core/Finish.h"
#include "Core/Notify/GameMessages.h"
#include "Core/Notify/MessageService.h"
#include "New/Inventory/GridInventory.h"
#include "support/LevelRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

namespace {

using Core::Notify::MessageService;
using Core::Notify::StateGame;

// The shipped first level with the starter car (body and a wheel) and its finish line
// moved close to the start.
struct FinishRig {
    FinishRig() {
        rig.Start();
        finish = rig.runtime->Scenes().Find("Course/Finish");
        if (finish) finish->SetPosition({0.0f, 0.0f, 8.0f});
        auto* wheel = rig.player->CreateDetail(Parts::Wheel);
        rig.player->gridInventory->Add(3, 3, wheel, 0.0f, false);
        rig.runtime->Broker().Receive<MessageService>().Subscribe(
            listening, [this](const MessageService& m) {
                if (m.ID() == StateGame::STOP_GAME) ++stops;
            });
    }
    TestSupport::LevelRig rig;
    Engine::Reactive::SubscriptionBag listening;
    Engine::Node* finish = nullptr;
    int stops = 0;
};

}  // namespace

TEST(FinishTest, RecordsTheCourseEndAtItsStart) {
    TestSupport::LevelRig rig;
    rig.Frames(1);
    Engine::Node* finish = rig.runtime->Scenes().Find("Course/Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_FLOAT_EQ(rig.level().EndPos, finish->Position().z);
}

TEST(FinishTest, TheCarCrossingWinsAndStopsTheRunOnce) {
    FinishRig f;
    ASSERT_NE(f.finish, nullptr);
    f.rig.level().IsWin = false;
    f.rig.Tap(f.rig.Construct("DoneButton"));
    f.rig.Seconds(4.0);
    EXPECT_TRUE(f.rig.level().IsWin);
    EXPECT_EQ(f.stops, 1);  // every part of the car passes the line; one message
    EXPECT_TRUE(f.finish->GetComponent<Core::Finish>()->IsTriggered());
    EXPECT_TRUE(f.finish->Find("ConfettiNear")->ActiveSelf());
}

TEST(FinishTest, ARunAlreadyLostIsNotWonByTheBrakingCar) {
    FinishRig f;
    f.rig.Tap(f.rig.Construct("DoneButton"));
    f.rig.Frames(2);
    // The run ends as lost before the line (the body alone was hit, say).
    f.rig.level().IsWin = false;
    Core::Notify::GameMessages::Publish(*f.rig.runtime, StateGame::STOP_GAME);
    f.rig.Seconds(4.0);
    EXPECT_FALSE(f.rig.level().IsWin);
    EXPECT_EQ(f.stops, 1);
    EXPECT_FALSE(f.finish->Find("ConfettiNear")->ActiveSelf());
}
