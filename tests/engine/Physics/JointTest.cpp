/*
 * Hangs a part two units below a kinematic beam by a joint and checks where the part ends up. Each
 * test sets or changes the connection, runs 0.02 s frames and then reads the part's position or
 * whether the joint is active. Gravity stays on for the part, so its height shows whether the
 * joint carries it.
 */
#include "PhysicsFixture.h"
#include "engine/Physics/Joint.h"

namespace PhysicsTests {
namespace {

// A kinematic beam at y 5 and a dynamic part hanging two units below it.
class JointTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        beam = Body("Beam", {0, 5, 0}, true, true);
        Box("BeamBox", {0, 0, 0}, glm::vec3(1.0f), beam);
        part = Body("Part", {0, 3, 0});
        Box("PartBox", {0, 0, 0}, glm::vec3(1.0f), part);
        joint = part->AddComponent<Joint>();
    }
    Node* beam = nullptr;
    Node* part = nullptr;
    Joint* joint = nullptr;
};

TEST_F(JointTest, LockedJointHoldsThePartToItsBody) {
    joint->SetConnectedBody(BodyOf(beam));
    Frames(50);
    EXPECT_TRUE(joint->IsActive());
    EXPECT_NEAR(part->Position().y, 3.0f, 0.01f);
    beam->SetPosition({4, 5, 0});  // the part is carried along
    Frames(50);
    EXPECT_NEAR(part->Position().x, 4.0f, 0.05f);
    EXPECT_NEAR(part->Position().y, 3.0f, 0.05f);
}

TEST_F(JointTest, WithoutAConnectedBodyThePartIsHeldInPlace) {
    Frames(50);
    EXPECT_NEAR(part->Position().y, 3.0f, 0.01f);
}

TEST_F(JointTest, ResettingTheConnectionAnchorsAtTheNewPose) {
    joint->SetConnectedBody(BodyOf(beam));
    Frames(5);
    part->SetPosition({0, 1, 0});
    // Connecting afresh while the part is at y 1 makes the joint keep a gap of four units, not the
    // first two.
    joint->SetConnectedBody(nullptr);
    joint->SetConnectedBody(BodyOf(beam));
    Frames(50);
    EXPECT_NEAR(part->Position().y, 1.0f, 0.01f);
}

TEST_F(JointTest, PartFallsOnceTheConnectedBodyIsGone) {
    joint->SetConnectedBody(BodyOf(beam));
    Frames(5);
    runtime->Destroy(beam);
    Frames(25);
    EXPECT_FALSE(joint->IsActive());
    // 25 steps of free fall cover about 1.28 units, from y 3 to near 1.72.
    EXPECT_LT(part->Position().y, 2.0f);
}

TEST_F(JointTest, LimitedAxisLetsThePartSlideThatFar) {
    joint->SetLinearMotion(JointMotion::Locked, JointMotion::Limited, JointMotion::Locked, 0.5f);
    joint->SetConnectedBody(BodyOf(beam));
    Frames(100);
    // Gravity pulls the part to the lower end of its travel: 3 - 0.5 = 2.5.
    EXPECT_NEAR(part->Position().y, 2.5f, 0.02f);
}

}  // namespace
}  // namespace PhysicsTests
