/*
 * Sets an enemy against the car and checks hit points, the leap, the strikes and the marks that
 * announce them. Each test builds its own CourseRig, places the enemy ahead of the parked car,
 * fits parts where they matter and calls Done to send the car off. Direct SetDamage calls take the
 * place of shots. Results are read from the counted messages, from the parts' 3D nodes, which go
 * inactive when a strike takes them, and from the shared effect pool.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Core/Pool/ObjectPool.h"
#include "Enemies/EnemyBase.h"
#include "Enviroment/PoolObject.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Detail/LossMark.h"
#include "engine/Physics/BoxCollider.h"
#include "game/Course/CourseRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

using CourseTest::CourseRig;
using CourseTest::StateGame;

namespace {

// The enemy's behaviour sits on the "Monster" child, not on the root that Place returns.
Enemies::EnemyBase* Monster(Engine::Node* enemy) {
    return enemy->Find("Monster")->GetComponent<Enemies::EnemyBase>();
}

// A lost part is hidden, not deleted, so its pointer can still be asked after a strike.
bool Shown(const New::Detail::Detail* part) {
    return part->Detail3D->GetNode().ActiveSelf();
}

// Gives an empty list when the runtime has no shared pool. Entries that are free or whose object
// is gone are left out.
std::vector<Enviroment::PoolObject*> ActiveEffects(Engine::Runtime& runtime) {
    std::vector<Enviroment::PoolObject*> out;
    auto* pool = Core::Pool::ObjectPool<Enviroment::PoolObject>::SharedInstance(runtime);
    if (!pool) return out;
    for (auto& fx : pool->pooledObjects)
        if (fx && fx->ActiveInHierarchy()) out.push_back(fx.Get());
    return out;
}

// Damages are dealt in order; the hits after killingHit check that a dead monster takes no more.
struct HitCase {
    std::vector<int> damages;
    int killingHit;  // 1-based
};

class EnemyHitsTest : public ::testing::TestWithParam<HitCase> {};

}  // namespace

TEST_P(EnemyHitsTest, HitPointsRunOutOnceWithAnEffectPerHitAndNoCoins) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 30.0f);
    f.rig.Frames(1);
    auto* monster = Monster(enemy);
    const int money = f.Money();
    const auto& c = GetParam();
    for (size_t i = 0; i < c.damages.size(); ++i) {
        monster->SetDamage(c.damages[i]);
        const bool dead = static_cast<int>(i) + 1 >= c.killingHit;
        EXPECT_EQ(monster->IsDie(), dead) << "hit " << i + 1;
        // The count stops growing at the killing hit: for {1, 1, 1, 1} with killingHit 3 it goes
        // 1, 2, 3, 3. No frame runs between the hits, so earlier effects are still active.
        const size_t effects = std::min<size_t>(i + 1, static_cast<size_t>(c.killingHit));
        EXPECT_EQ(ActiveEffects(*f.rig.runtime).size(), effects) << "hit " << i + 1;
    }
    EXPECT_EQ(f.Count(StateGame::DIE, "Monster"), 1);
    EXPECT_EQ(f.Money(), money);
    EXPECT_FALSE(enemy->Find("Monster")->GetComponent<Engine::Physics::BoxCollider>()->Enabled());
    // The collider is off at once, but the monster itself stays for a while and must be gone after
    // 5.1 seconds.
    f.rig.Seconds(5.1);
    EXPECT_EQ(f.rig.runtime->Scenes().Find("Enemy/Monster"), nullptr);
}

// The cases fit a monster with 3 hit points: 1 + 1 + 1 empties it on the third hit, 5 on the
// first, 2 + 2 on the second.
INSTANTIATE_TEST_SUITE_P(Cases, EnemyHitsTest,
                         ::testing::Values(HitCase{{1, 1, 1, 1}, 3}, HitCase{{5, 1}, 1},
                                           HitCase{{2, 2, 2}, 2}));

TEST(EnemyTest, HitEffectsTakeTheHitPointsInTurn) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 30.0f);
    f.rig.Frames(1);
    auto* monster = Monster(enemy);
    const glm::vec3 points[2] = {enemy->Find("Monster/Model/HitPoint0")->Position(),
                                 enemy->Find("Monster/Model/HitPoint1")->Position()};
    auto* pool = Core::Pool::ObjectPool<Enviroment::PoolObject>::SharedInstance(*f.rig.runtime);
    ASSERT_NE(pool, nullptr);
    // Three hits over two points show the wrap-around: points 0, 1 and 0 again. Each hit takes the
    // next pool entry because the earlier effects are still in use, so the hit number is also the
    // pool index.
    for (int hit = 0; hit < 3; ++hit) {
        monster->SetDamage(1);
        const glm::vec3 at = pool->pooledObjects[hit]->GetNode().Position();
        EXPECT_LT(glm::distance(at, points[hit % 2]), 1e-4f) << "hit " << hit;
    }
}

TEST(EnemyTest, TheLeapEndsOnTheLandingPointTurnedAndEachStrikeCostsAPart) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 16.0f);
    auto* wheel = f.Part(3, 3, Parts::Wheel);
    auto* roof = f.Part(0, 3, Parts::Simple);
    auto* side = f.Part(1, 4, Parts::Simple);
    f.Done();
    Engine::Node* monster = enemy->Find("Monster");
    const glm::vec3 start = monster->Position();
    bool leapt = false;
    // Waits for the leap itself instead of a fixed time; the limit of 600 frames keeps a monster
    // that never leaps from hanging the test.
    for (int i = 0; i < 600 && !leapt; ++i) {
        f.rig.Frames(1);
        leapt = monster->Position().y > 0.5f;
    }
    ASSERT_TRUE(leapt) << "the monster never left the ground";
    // Long enough for the landing and both strikes of the attack.
    f.rig.Seconds(3.0);
    EXPECT_LT(glm::distance(monster->Position(), enemy->Find("LandingPoint")->Position()), 1e-4f);
    EXPECT_GT(glm::distance(start, monster->Position()), 1.0f);
    EXPECT_NEAR(monster->EulerAngles().y, 270.0f, 0.01f);
    // The attack strikes twice: the first two removable parts in grid order go.
    EXPECT_FALSE(Shown(roof));
    EXPECT_FALSE(Shown(side));
    // The wheel in row 3 comes after the roof in row 0 and the side in row 1, so two strikes do
    // not reach it and the run goes on.
    EXPECT_TRUE(Shown(wheel));
    EXPECT_EQ(f.Count(StateGame::STOP_GAME), 0);
}

bool Marked(const New::Detail::Detail* part) {
    return part->Detail2D->GetNode().GetComponent<New::Detail::LossMark>() != nullptr;
}

// Before each strike, the part it will cost flashes on the grid for at least the mark's time;
// a part no strike takes is never marked.
TEST(EnemyTest, EachStrikeMarksItsPartOnTheGridBeforeItGoes) {
    CourseRig f;
    f.Place("Templates/Course/Enemy", 16.0f);
    // A time of -1 means "not seen yet"; game time is never negative, so the two cannot be
    // confused.
    struct Watch {
        New::Detail::Detail* part;
        double markedAt = -1.0, lostAt = -1.0;
    };
    Watch watched[] = {
        {f.Part(0, 3, Parts::Simple)}, {f.Part(1, 4, Parts::Simple)}, {f.Part(3, 3, Parts::Wheel)}};
    f.Done();
    for (int i = 0; i < 300; ++i) {
        f.rig.Frames(1);
        const double now = f.rig.runtime->GetTime().time;
        for (auto& w : watched) {
            // The tests for a negative time keep the first frame on which each thing was seen;
            // later frames do not overwrite it.
            if (w.markedAt < 0.0 && Marked(w.part)) w.markedAt = now;
            if (w.lostAt < 0.0 && !Shown(w.part)) w.lostAt = now;
        }
    }
    // Only the roof and the side are struck. The wheel, at index 2, is checked apart: never
    // marked, never lost.
    for (const Watch& w : {watched[0], watched[1]}) {
        ASSERT_GE(w.markedAt, 0.0);
        ASSERT_GE(w.lostAt, 0.0);
        // The small slack absorbs rounding in the summed frame times.
        EXPECT_GE(w.lostAt - w.markedAt, New::Detail::LossMark::Lasting - 1e-3);
    }
    EXPECT_LT(watched[0].lostAt, watched[1].lostAt);
    EXPECT_LT(watched[2].markedAt, 0.0);
    EXPECT_TRUE(Shown(watched[2].part));
}

// Shot dead in mid-leap, the monster strikes no more: its mark goes and the part stays.
TEST(EnemyTest, AMonsterShotBeforeItStrikesTakesItsMarkAway) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 16.0f);
    auto* roof = f.Part(0, 3, Parts::Simple);
    f.Done();
    // Stops on the first frame that shows the mark, which comes before the strike, so the part is
    // still there when the monster is shot.
    for (int i = 0; i < 600 && !Marked(roof); ++i) f.rig.Frames(1);
    ASSERT_TRUE(Marked(roof));
    // 5 is more than the monster's 3 hit points, so one call kills it.
    Monster(enemy)->SetDamage(5);
    f.rig.Seconds(3.0);
    EXPECT_FALSE(Marked(roof));
    EXPECT_TRUE(Shown(roof));
    // A mark removed in the middle of its flashing must leave the part's image on the grid
    // switched on.
    EXPECT_TRUE(roof->Detail2D->View()->Enabled());
}

// Strikes on a car that has lost already end the run once, however many follow.
TEST(EnemyTest, StrikesOnALostCarEndTheRunOnlyOnce) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 16.0f);
    f.Part(3, 3, Parts::Wheel);
    f.Done();
    // Time enough for the monster to leap and take the car's only wheel, which loses the run.
    f.rig.Seconds(6.0);
    ASSERT_TRUE(f.rig.player->IsDie());
    // Strikes directly, without another leap. The car is lost already, so the count of STOP_GAME
    // must stay at 1.
    Monster(enemy)->Hit();
    Monster(enemy)->Hit();
    EXPECT_EQ(f.Count(StateGame::STOP_GAME), 1);
}

TEST(EnemyTest, AnEnemyShotDeadIgnoresTheCar) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 16.0f);
    auto* wheel = f.Part(3, 3, Parts::Wheel);
    f.rig.Frames(1);
    Monster(enemy)->SetDamage(5);
    // Taken after the kill and before the car sets off, so any leap or step towards the car would
    // show as a distance.
    const glm::vec3 at = enemy->Find("Monster")->Position();
    f.Done();
    f.rig.Seconds(4.0);
    EXPECT_LT(glm::distance(enemy->Find("Monster")->Position(), at), 1e-4f);
    EXPECT_TRUE(Shown(wheel));
}

// The leap is guarded by the enemy: removed in mid-air, it simply ends.
TEST(EnemyTest, AnEnemyRemovedInMidLeapEndsItsLeapQuietly) {
    CourseRig f;
    Engine::Node* enemy = f.Place("Templates/Course/Enemy", 16.0f);
    f.Part(3, 3, Parts::Wheel);
    f.Done();
    // Runs until the monster is 0.3 above the ground, which puts the removal inside the leap.
    for (int i = 0; i < 600 && enemy->Find("Monster")->Position().y < 0.3f; ++i) f.rig.Frames(1);
    f.rig.runtime->Destroy(enemy);
    // Runs on past the moment the leap would have landed, so a step that still reached for the
    // removed nodes would show up here.
    f.rig.Seconds(2.0);
    EXPECT_EQ(f.rig.runtime->Scenes().Find("Enemy"), nullptr);
    // The wheel is the only part fitted, so a strike that still landed would have lost the run and
    // sent STOP_GAME.
    EXPECT_EQ(f.Count(StateGame::STOP_GAME), 0);
}
