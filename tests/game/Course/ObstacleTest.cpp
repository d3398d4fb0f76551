/*
 * Drives a car into obstacles on a CourseRig and checks what each meeting costs or pays: parts
 * hidden, money, DIE and STOP_GAME messages, log lines. The usual order is to place the obstacle,
 * hang the parts, read the money, call Done and then step the frames. Money is read before Done
 * because the later check compares against it, and a reward already paid would spoil the
 * difference. Nodes that may be gone by the end are looked up again by name instead of through the
 * old pointer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Core/Managament/Data.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Detail/LossMark.h"
#include "Obstacles/Fall.h"
#include "Obstacles/ObstacleData.h"
#include "Obstacles/ObstacleFire.h"
#include "Obstacles/ObstacleRock.h"
#include "Obstacles/ObstacleSand.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Render/ParticleSystem.h"
#include "game/Course/CourseRig.h"
#include "support/LayeredContent.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

using CourseTest::CourseRig;
using CourseTest::StateGame;

namespace {

// A lost part is told by its 3D model's own active flag; the Detail object stays readable after
// the loss.
bool Shown(const New::Detail::Detail* part) {
    return part->Detail3D->GetNode().ActiveSelf();
}

// The bodies a rock falls into. Once it is broken none of them is kinematic any more, whether a
// counter broke it or a part was lost on it.
std::vector<Engine::Physics::RigidBody*> Pieces(Engine::Node& rock) {
    return rock.GetComponentsInChildren<Engine::Physics::RigidBody>(true);
}

}  // namespace

TEST(ObstacleTest, ARockMetFirstByACounterPaysOnceBreaksAndGoes) {
    CourseRig f;
    Engine::Node* rock = f.Place("Templates/Course/Rock", 10.0f);
    f.Part(3, 3, Parts::Wheel);
    auto* drill = f.Part(2, 4, Parts::Drill);  // in front: it meets the rock first
    const int money = f.Money();
    f.Done();
    f.rig.Seconds(3.0);
    // One rock pays ten coins. The count over all senders and the count for Rock are both 1, so
    // the rock's message is the only DIE of the run.
    EXPECT_EQ(f.Money(), money + 10);
    EXPECT_EQ(f.Count(StateGame::DIE), 1);
    EXPECT_EQ(f.Count(StateGame::DIE, "Rock"), 1);
    EXPECT_EQ(f.rig.runtime->GetLog().Count("Destroyed: Rock"), 1);
    EXPECT_TRUE(Shown(drill));
    EXPECT_TRUE(rock->GetComponent<Obstacles::ObstacleRock>()->IsDie());
    for (auto* piece : Pieces(*rock)) EXPECT_FALSE(piece->IsKinematic());
    f.rig.Seconds(5.0);
    // The broken rock removes itself within these seconds, so it is searched by name; the pointer
    // kept above must not be used from here on.
    EXPECT_EQ(f.rig.runtime->Scenes().Find("Rock"), nullptr);
    EXPECT_EQ(f.Count(StateGame::DIE, "Rock"), 1);  // the other parts passing changed nothing
}

TEST(ObstacleTest, ARockMetFirstByAnotherPartCostsThatPartAndStillBreaks) {
    CourseRig f;
    Engine::Node* rock = f.Place("Templates/Course/Rock", 10.0f);
    auto* wheel = f.Part(2, 4, Parts::Wheel);
    auto* crate = f.Part(3, 3, Parts::Simple);
    const int money = f.Money();
    f.Done();
    f.rig.Seconds(3.0);
    EXPECT_FALSE(Shown(wheel));
    EXPECT_TRUE(Shown(crate));
    EXPECT_EQ(f.Money(), money);
    // Counted without a sender's name, so a DIE from any obstacle would fail this, not just one
    // from the rock.
    EXPECT_EQ(f.Count(StateGame::DIE), 0);
    EXPECT_EQ(f.rig.runtime->GetLog().Count("Destroyed:"), 0);
    for (auto* piece : Pieces(*rock)) EXPECT_FALSE(piece->IsKinematic());
}

TEST(ObstacleTest, SandMetByTheBodyCostsTheFirstPartInGridOrder) {
    CourseRig f;
    f.Place("Templates/Course/Sand", 8.0f);
    auto* ramp = f.Part(0, 3, Parts::Ramp);     // on the roof: the body meets the low sand itself
    auto* crate = f.Part(1, 4, Parts::Simple);  // beside the body, later in row order
    f.Done();
    f.rig.Seconds(3.0);
    // Row 0 comes before row 1, so the ramp at (0, 3) is taken and the crate at (1, 4) stays.
    // Which part is nearest to the sand plays no role when the body itself touches it.
    EXPECT_FALSE(Shown(ramp));
    EXPECT_TRUE(Shown(crate));
    EXPECT_EQ(f.Count(StateGame::STOP_GAME), 0);
}

// Before a touch costs a part, that part flashes on the grid for about the mark's time (it
// is foreseen from the car's speed); a touch that costs nothing marks nothing.
namespace {

struct Slot {
    int row, col, id;
};

struct TouchCase {
    const char* name;
    const char* obstacle;
    // In no required order; lost below is an index into this list, not a grid place.
    std::vector<Slot> parts;
    int lost;  // the index of the part that goes, or -1
};

class TouchMarkTest : public ::testing::TestWithParam<TouchCase> {};

}  // namespace

TEST_P(TouchMarkTest, ThePartATouchCostsIsMarkedBeforeItGoes) {
    const TouchCase& c = GetParam();
    CourseRig f;
    f.Place(c.obstacle, 10.0f);
    // -1 stands for "not seen yet". Each time is written once, in the first frame that shows the
    // change, so later frames can't move it.
    struct Watch {
        New::Detail::Detail* part;
        double markedAt = -1.0, lostAt = -1.0;
    };
    std::vector<Watch> watched;
    for (const Slot& p : c.parts) watched.push_back({f.Part(p.row, p.col, p.id)});
    f.Done();
    // One frame at a time, so that both moments are known to within a frame. 300 frames are five
    // seconds at 60 a second, enough for the car to reach z 10.
    for (int i = 0; i < 300; ++i) {
        f.rig.Frames(1);
        const double now = f.rig.runtime->GetTime().time;
        for (auto& w : watched) {
            // The mark is a LossMark component on the part's 2D grid node, not on the 3D model
            // that disappears.
            if (w.markedAt < 0.0 &&
                w.part->Detail2D->GetNode().GetComponent<New::Detail::LossMark>())
                w.markedAt = now;
            if (w.lostAt < 0.0 && !Shown(w.part)) w.lostAt = now;
        }
    }
    for (size_t k = 0; k < watched.size(); ++k) {
        const Watch& w = watched[k];

        // With lost at -1 no index matches, so every part of that case is checked here as kept and
        // unmarked at the end.
        if (static_cast<int>(k) != c.lost) {
            EXPECT_LT(w.lostAt, 0.0) << c.name << ": part " << k << " went";
            EXPECT_EQ(w.part->Detail2D->GetNode().GetComponent<New::Detail::LossMark>(), nullptr)
                << c.name << ": part " << k << " is left marked";
            continue;
        }
        // Both times must be real before they are subtracted: a part lost at 2.0 and never marked
        // would give 2.0 - (-1.0) = 3.0 and could pass as a long mark.
        ASSERT_GE(w.lostAt, 0.0) << c.name;
        ASSERT_GE(w.markedAt, 0.0) << c.name;
        // The start of the mark is foreseen from the speed, so it may come up to 0.1 s late.
        EXPECT_GE(w.lostAt - w.markedAt, New::Detail::LossMark::Lasting - 0.1) << c.name;
    }
}

// In the first case index 0 is the slot at (2, 4), lost because it is in front; in the second it
// is the slot at (0, 3), lost because its row comes first.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchMarkTest,
    ::testing::Values(TouchCase{"a wheel in front meets a rock",
                                "Templates/Course/Rock",
                                {Slot{2, 4, 200}, Slot{3, 3, 201}},
                                0},
                      TouchCase{"the body meets sand: the first part in grid order goes",
                                "Templates/Course/Sand",
                                {Slot{0, 3, 211}, Slot{1, 4, 201}},
                                0},
                      TouchCase{"a drill in front breaks the rock",
                                "Templates/Course/Rock",
                                {Slot{3, 3, 200}, Slot{2, 4, 208}},
                                -1}));

TEST(ObstacleTest, AFireTakesFourHitsOfWaterAndThenPaysNothing) {
    CourseRig f;
    Engine::Node* node = f.Place("Templates/Course/Fire", 12.0f);
    f.rig.Frames(1);
    auto* fire = node->GetComponent<Obstacles::ObstacleFire>();
    // Read before the first hit, so the final comparison covers both putting the fire out and
    // driving through it.
    const int money = f.Money();
    for (int hit = 1; hit <= 5; ++hit) {
        fire->SetDamage();
        // Hits 1 to 3 leave it burning, the fourth puts it out, and the fifth must leave that
        // state alone.
        EXPECT_EQ(fire->IsDie(), hit >= 4) << "hit " << hit;
    }
    EXPECT_EQ(fire->Hp(), 0);  // the fifth did nothing
    // rfind from position 0 can match only at the start of the name, so this picks nodes such as
    // Flames or Flames1 and passes over other particle systems under the fire.
    for (auto* flames : node->GetComponentsInChildren<Engine::Render::ParticleSystem>(true))
        if (flames->GetNode().Name().rfind("Flames", 0) == 0) {
            EXPECT_FALSE(flames->Main().looping);
        }
    EXPECT_TRUE(node->Find("Water0")->ActiveSelf());
    // Hung in front only now that the fire is dead, so that it is the part a live fire would have
    // met first.
    auto* wheel = f.Part(2, 4, Parts::Wheel);
    f.Done();
    f.rig.Seconds(3.0);
    EXPECT_TRUE(Shown(wheel));  // the car passes through the dead fire unharmed
    EXPECT_EQ(f.Money(), money);
    EXPECT_EQ(f.Count(StateGame::DIE), 0);
}

TEST(ObstacleTest, AFallWithoutACounterDropsTheFloorAndEndsTheRunOneSecondLater) {
    CourseRig f;
    Engine::Node* node = f.Place("Templates/Course/Fall", 8.0f);
    f.Part(3, 3, Parts::Wheel);
    // Set to true first, so that the false found at the end must come from the failed fall.
    f.rig.level().IsWin = true;
    f.Done();
    double floorGone = -1.0;
    // Stops in the frame that brings STOP_GAME, or gives up after 300 frames; the asserts below
    // tell the two apart.
    for (int i = 0; i < 300 && f.Count(StateGame::STOP_GAME) == 0; ++i) {
        f.rig.Frames(1);
        if (floorGone < 0.0 && !node->Find("Floor")->ActiveSelf())
            floorGone = f.rig.runtime->GetTime().time;
    }
    ASSERT_GT(floorGone, 0.0);
    ASSERT_EQ(f.Count(StateGame::STOP_GAME), 1);
    // The delay can only end on a frame, hence one frame of tolerance plus a little for rounding.
    // The assert on the count also ensures that times is not empty.
    EXPECT_NEAR(f.times.back() - floorGone, 1.0, 1.0 / 60.0 + 1e-6);
    EXPECT_FALSE(f.rig.level().IsWin);
    f.rig.Seconds(2.0);
    EXPECT_EQ(f.Count(StateGame::STOP_GAME), 1);
}

TEST(ObstacleTest, AFallPassedWithACounterPaysOnceHoweverLongTheCarIsOverIt) {
    CourseRig f;
    Engine::Node* node = f.Place("Templates/Course/Fall", 8.0f);
    f.Part(3, 3, Parts::Wheel);
    // The same fall and wheel as in the test before; the added ramp alone turns the lost run into
    // a reward, and it works from the roof without being in front.
    f.Part(0, 3, Parts::Ramp);
    const int money = f.Money();
    f.Done();
    f.rig.Seconds(4.0);
    EXPECT_EQ(f.Money(), money + 10);
    EXPECT_EQ(f.Count(StateGame::DIE), 1);
    EXPECT_TRUE(node->GetComponent<Obstacles::Fall>()->IsTriggered());
    EXPECT_TRUE(node->Find("Floor")->ActiveSelf());
}

// The run ended some other way while the car was falling: no second STOP_GAME.
TEST(ObstacleTest, AFailedFallSaysNothingOnceTheRunHasEndedElsewhere) {
    CourseRig f;
    Engine::Node* node = f.Place("Templates/Course/Fall", 8.0f);
    f.Part(3, 3, Parts::Wheel);
    f.Done();
    for (int i = 0; i < 300 && node->Find("Floor")->ActiveSelf(); ++i) f.rig.Frames(1);
    // Sent in the second between the floor's drop and the fall's own stop. The two seconds after
    // it outlast that delay, so the one message counted is this one.
    Core::Notify::GameMessages::Publish(*f.rig.runtime, StateGame::STOP_GAME);
    f.rig.Seconds(2.0);
    EXPECT_EQ(f.Count(StateGame::STOP_GAME), 1);
}

TEST(ObstacleTest, EveryObstacleEntersItselfByItsZAndASecondAtTheSameZIsRefused) {
    CourseRig f;
    f.Place("Templates/Course/Rock", 14.0f);
    f.Place("Templates/Course/Sand", 14.0f);
    f.Place("Templates/Course/Fire", 16.0f);
    // The obstacles are entered by the time one frame has run, not by Place alone.
    f.rig.Frames(1);
    const auto& obstacles = f.rig.level().Obstacles;
    EXPECT_EQ(obstacles.count(14.0f), 1u);
    EXPECT_EQ(obstacles.count(16.0f), 1u);
    // The map holds one entry per z whatever happens, so it is this log line that shows the second
    // obstacle was turned away.
    EXPECT_EQ(f.rig.runtime->GetLog().Count("another obstacle is registered at z 14"), 1);
    // The level's own course is there as well, each at its own z.
    EXPECT_EQ(obstacles.count(40.0f), 1u);
}

// The heap's flattening ends quietly when the heap is removed before it is over.
TEST(ObstacleTest, SandRemovedWhileItFlattensEndsItsBlendQuietly) {
    CourseRig f;
    Engine::Node* sand = f.Place("Templates/Course/Sand", 8.0f);
    f.Part(3, 3, Parts::Wheel);
    f.Done();
    // Leaves the loop in the first frame in which the heap counts as dead, while it is still
    // flattening; destroying it later would miss the case.
    for (int i = 0; i < 300 && !sand->GetComponent<Obstacles::ObstacleSand>()->IsDie(); ++i)
        f.rig.Frames(1);
    ASSERT_TRUE(sand->GetComponent<Obstacles::ObstacleSand>()->IsDie());
    f.rig.runtime->Destroy(sand);
    f.rig.Seconds(1.0);
    EXPECT_EQ(f.rig.runtime->Scenes().Find("Sand"), nullptr);
}

namespace {

// The scrap heap lives in a fixture laid over the content: no level holds it yet.
const TestSupport::LayeredContent& ScrapHeapContent() {
    // Built on the first call and kept to the end of the program, so the path handed to each rig
    // stays valid.
    static const TestSupport::LayeredContent content(SCRAPDASH_FIXTURES_DIR "/Course");
    return content;
}

struct HeapCase {
    const char* name;
    int partId;  // the part in front of the body, the first to meet the heap
    bool clears;
};

}  // namespace

// A heap of scrap is a rock kind: what breaks rock (the drill, the massive block) clears it
// for its coins; anything else is lost on it. Either way it falls apart and goes.
TEST(ObstacleTest, AScrapHeapIsClearedByWhatBreaksRockAndCostsAnyOtherPart) {
    const HeapCase cases[] = {{"drill", Parts::Drill, true},
                              {"massive block", Parts::Massive, true},
                              {"wheel", Parts::Wheel, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig for each case, so money, message counts and the obstacle map start afresh.
        CourseRig f(1, ScrapHeapContent().Path());
        Engine::Node* heap = f.Place("Templates/Course/ScrapHeap", 10.0f);
        ASSERT_NE(heap, nullptr);
        f.Part(3, 3, Parts::Simple);
        auto* front = f.Part(2, 4, c.partId);
        ASSERT_TRUE(Shown(front));
        const int money = f.Money();
        f.Done();
        f.rig.Seconds(3.0);
        const auto& hud = f.rig.level().Obstacles;
        // Asserted first because at() throws for a missing key.
        ASSERT_EQ(hud.count(10.0f), 1u);
        EXPECT_EQ(hud.at(10.0f)->Path(), "Obstacles/ScrapHeap");
        // The kind decides what clears the heap, while messages and log lines still carry its own
        // name, ScrapHeap.
        EXPECT_EQ(f.rig.level().ObstacleKinds.at(10.0f), Details::ObstacleType::Rock);
        EXPECT_EQ(Shown(front), c.clears);
        EXPECT_EQ(f.Money(), money + (c.clears ? 10 : 0));
        EXPECT_EQ(f.Count(StateGame::DIE, "ScrapHeap"), c.clears ? 1 : 0);
        EXPECT_EQ(f.rig.runtime->GetLog().Count("Destroyed: ScrapHeap"), c.clears ? 1 : 0);
        EXPECT_EQ(f.Count(StateGame::STOP_GAME), 0);
        EXPECT_TRUE(heap->Find("Sparks")->ActiveSelf());
        for (auto* piece : Pieces(*heap)) EXPECT_FALSE(piece->IsKinematic());
        f.rig.Seconds(5.0);
        EXPECT_EQ(f.rig.runtime->Scenes().Find("ScrapHeap"), nullptr);
        EXPECT_EQ(f.Count(StateGame::DIE, "ScrapHeap"), c.clears ? 1 : 0);
    }
}
