/*
 * Checks when a pickup on the course appears and what the car's touch does with it. PickupRig
 * places one ahead of the parked car and gives the car a wheel; a test then either moves the car
 * by hand to try distances, or calls Done and lets it drive through. The outcome is read from the
 * tray's count, the models on the car, the effect left behind and the counted messages.
 */
#include <gtest/gtest.h>

#include "Bonus/BonusBase.h"
#include "Core/Managament/Data.h"
#include "New/Inventory/DetailInventory.h"
#include "engine/Physics/RigidBody.h"
#include "game/Course/CourseRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

using CourseTest::CourseRig;
using CourseTest::StateGame;

namespace {

// With the default distance of 6 the pickup is already inside its range of 17 and shows within a
// frame; the distance tests pass 20 to begin outside it.
struct PickupRig {
    explicit PickupRig(float ahead = 6.0f) {
        pickup = f.Place("Templates/Course/Pickup", f.CarZ() + ahead, 1.2f);
        body = pickup->GetComponent<Engine::Physics::RigidBody>();
        tray = f.rig.player->detailInventory.Get();
        f.Part(3, 3, Parts::Wheel);
    }
    // Changes only z, then runs one frame so that the pickup can measure the new distance.
    void MoveCarTo(float z) {
        Engine::Node* car = f.rig.player->carTransform.Get();
        car->SetPosition({car->Position().x, car->Position().y, z});
        f.rig.Frames(1);
    }
    int Models() const {
        return static_cast<int>(f.rig.runtime->Scenes().Find("Player/Car/Details")->ChildCount());
    }
    CourseRig f;
    Engine::Node* pickup = nullptr;
    Engine::Physics::RigidBody* body = nullptr;
    New::Inventory::DetailInventory* tray = nullptr;
};

}  // namespace

TEST(BonusTest, HiddenUntilTheCarIsWithinSeventeenThenShownAndReleased) {
    PickupRig p(20.0f);
    const float z = p.pickup->Position().z;
    p.f.rig.Frames(1);
    EXPECT_FALSE(p.pickup->ActiveSelf());
    p.MoveCarTo(z - 17.5f);
    EXPECT_FALSE(p.pickup->ActiveSelf());
    EXPECT_TRUE(p.body->IsKinematic());
    p.MoveCarTo(z - 17.0f);  // 17 is not more than 17
    EXPECT_TRUE(p.pickup->ActiveSelf());
    EXPECT_FALSE(p.body->IsKinematic());
}

// The kinematic body marks a pickup that still waits to be shown. With the flag cleared
// beforehand, even a car 2 away does not bring it up.
TEST(BonusTest, APickupWhoseBodyIsNotKinematicNeverShowsItself) {
    PickupRig p(20.0f);
    p.body->SetKinematic(false);
    p.MoveCarTo(p.pickup->Position().z - 2.0f);
    p.f.rig.Frames(2);
    EXPECT_FALSE(p.pickup->ActiveSelf());
}

struct TouchCase {
    int extraParts;  // put into the tray before the touch
    bool tutor;
    bool taken;
};

class BonusTouchTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(BonusTouchTest, TheCarsTouchGivesOnePartWhenThereIsRoomAndThePickupGoes) {
    const auto& c = GetParam();
    PickupRig p;
    for (int i = 0; i < c.extraParts; ++i) p.tray->Add(p.f.rig.player->CreateDetail(Parts::Simple));
    p.f.rig.level().IsTutor = c.tutor;
    // Both counts are taken after the extra parts went in, so any later difference comes from the
    // pickup alone.
    const int before = p.tray->CurrentItems.Value();
    const int models = p.Models();
    p.f.rig.Frames(1);
    // With 4 extra parts the tray holds 1 + 4 = 5, its maximum, and ZoneFull shows; with 3 it
    // holds 4 and ZoneRoom shows.
    const bool full = before == p.tray->MaxItems();
    EXPECT_EQ(p.pickup->Find("ZoneFull")->ActiveSelf(), full);
    EXPECT_EQ(p.pickup->Find("ZoneRoom")->ActiveSelf(), !full);
    p.f.Done();
    p.f.rig.Seconds(2.0);
    // Every part of the car passes through it; one part at most.
    EXPECT_EQ(p.tray->CurrentItems.Value(), before + (c.taken ? 1 : 0));
    EXPECT_EQ(p.Models(), models + (c.taken ? 1 : 0));
    // The pickup goes in either case; only the effect tells a taken one from one that found the
    // tray full.
    EXPECT_EQ(p.f.rig.runtime->Scenes().Find("Pickup"), nullptr);
    EXPECT_EQ(p.f.rig.runtime->Scenes().Find("PickupFx") != nullptr, c.taken);
    EXPECT_EQ(p.f.rig.runtime->Scenes().Find("PickupFullFx") != nullptr, !c.taken);
    // PICKUP is sent only for a part taken during the tutorial.
    EXPECT_EQ(p.f.Count(StateGame::PICKUP), c.taken && c.tutor ? 1 : 0);
}

// A new game's tray holds the starter wheel, 1 of 5: with three more the touch fills it, with
// four it is full already.
INSTANTIATE_TEST_SUITE_P(Cases, BonusTouchTest,
                         ::testing::Values(TouchCase{3, false, true}, TouchCase{0, true, true},
                                           TouchCase{4, true, false}));
