#include <gtest/gtest.h>

#include "Enemies/EnemyBase.h"
#include "Enviroment/RaycastMachineGun.h"
#include "New/Detail/Detail3D.h"
#include "Obstacles/ObstacleFire.h"
#include "game/Course/CourseRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

using CourseTest::CourseRig;
using CourseTest::StateGame;

namespace {

// The parked car with a gun behind the body, and a monster ahead within its range.
struct GunRig {
    GunRig() {
        gun = f.Part(1, 2, Parts::Gatling);
        enemy = f.Place("Templates/Course/Enemy", f.CarZ() + 10.0f);
        monster = enemy->Find("Monster")->GetComponent<Enemies::EnemyBase>();
        weapon = gun->Detail3D->GetNode().GetComponent<Enviroment::RaycastMachineGun>();
        muzzle = gun->Detail3D->GetNode().Find("Muzzle");
    }
    // Frames until the gun has taken the monster as its target.
    bool Aim() {
        for (int i = 0; i < 60 && !weapon->Target(); ++i) f.rig.Frames(1);
        return weapon->Target() == monster;
    }
    CourseRig f;
    New::Detail::Detail* gun = nullptr;
    Engine::Node* enemy = nullptr;
    Enemies::EnemyBase* monster = nullptr;
    Enviroment::RaycastMachineGun* weapon = nullptr;
    Engine::Node* muzzle = nullptr;
};

}  // namespace

TEST(WeaponTest, TheGunKillsAMonsterWithItsThirdShotAfterThreeCooldowns) {
    GunRig g;
    ASSERT_TRUE(g.Aim());
    const double aimed = g.f.rig.runtime->GetTime().time;
    bool firing = false;
    while (!g.monster->IsDie() && g.f.rig.runtime->GetTime().time < aimed + 3.0) {
        g.f.rig.Frames(1);
        firing = firing || g.muzzle->ActiveSelf();
    }
    ASSERT_TRUE(g.monster->IsDie());
    // Three shots, each once more than the 0.25 s cooldown has passed.
    EXPECT_NEAR(g.f.rig.runtime->GetTime().time - aimed, 3 * (0.25 + 1.0 / 60.0), 2.0 / 60.0);
    EXPECT_TRUE(firing);
    EXPECT_TRUE(g.muzzle->ActiveSelf());
    g.f.rig.Frames(1);
    EXPECT_FALSE(g.muzzle->ActiveSelf());  // off in the frame after the death
    EXPECT_EQ(g.f.Count(StateGame::DIE, "Monster"), 1);
}

// Taken off the car while it shoots, the gun stops; put back, it takes up the same monster.
TEST(WeaponTest, AGunHiddenWhileShootingStopsAndShootsAgainOnceShown) {
    GunRig g;
    ASSERT_TRUE(g.Aim());
    g.f.rig.Frames(2);
    Engine::Node& model = g.gun->Detail3D->GetNode();
    model.SetActive(false);
    g.f.rig.Seconds(1.5);
    EXPECT_FALSE(g.monster->IsDie());
    EXPECT_EQ(g.monster->Hp(), 3);
    EXPECT_TRUE(g.muzzle->ActiveSelf());  // under the hidden model it keeps its own flag
    model.SetActive(true);
    g.f.rig.Seconds(1.5);
    EXPECT_TRUE(g.monster->IsDie());
}

TEST(WeaponTest, TheGunShootsStraightDownTheCourseWhateverItsTurn) {
    GunRig g;
    g.gun->Detail3D->GetNode().SetLocalEulerAngles(
        {90.0f, 0.0f, 0.0f});  // as a part turned by its placement
    EXPECT_TRUE(g.Aim());
}

TEST(WeaponTest, TheHydrantPutsOutAFireAheadForNoCoins) {
    CourseRig f;
    auto* hydrant = f.Part(2, 2, Parts::Hydrant);
    // Hung behind the body it is turned by -90, and its hose points down the course.
    EXPECT_EQ(hydrant->Angle(), -90);
    Engine::Node* aim = hydrant->Detail3D->GetNode().Find("Aim");
    EXPECT_GT(glm::dot(aim->Forward(), glm::vec3(0.0f, 0.0f, 1.0f)), 0.999f);
    Engine::Node* node = f.Place("Templates/Course/Fire", f.CarZ() + 9.0f);
    auto* fire = node->GetComponent<Obstacles::ObstacleFire>();
    const int money = f.Money();
    f.rig.Seconds(2.0);
    EXPECT_TRUE(fire->IsDie());
    EXPECT_EQ(fire->Hp(), 0);
    EXPECT_TRUE(aim->Find("Spray")->ActiveSelf());
    EXPECT_EQ(f.Money(), money);
    EXPECT_EQ(f.Count(StateGame::DIE), 0);
}
