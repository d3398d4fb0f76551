/*
 * Drops, pushes and holds bodies and compares where they end up with what fixed steps of 0.02 s
 * should give. Expected falls come from FallAfter, which counts steps from rest, so the tests that
 * use it need a body without velocity at the start of the count. Changes of mode, velocity or
 * gravity are judged by the frames run after them.
 */
#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using RigidBodyTest = PhysicsFixture;

// Bullet integrates velocity first, then position: after n steps from rest the body has
// fallen g * dt^2 * n (n + 1) / 2.
float FallAfter(int steps) {
    // Ten steps give 9.81 * 0.0004 * 55, about 0.216 units.
    return 9.81f * kStep * kStep * steps * (steps + 1) / 2.0f;
}

TEST_F(RigidBodyTest, DynamicBodyFallsOntoAStaticBoxAndRestsOnIt) {
    Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Node* crate = Body("Crate", {0, 3, 0});
    Box("Shell", {0, 0, 0}, glm::vec3(1.0f), crate);
    Frames(10);
    EXPECT_NEAR(crate->Position().y, 3.0f - FallAfter(10), 1e-3f);
    Frames(140);
    // The ground's top is at y 0 and the shell reaches half a unit down, so the crate rests at
    // 0.5.
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(BodyOf(crate)->Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, RestingBodyFallsWhenTheBoxUnderItGoes) {
    Node* ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    Node* crate = Body("Crate", {0, 0.5f, 0});
    Box("Shell", {0, 0, 0}, glm::vec3(1.0f), crate);
    Frames(250);  // long enough at rest for Bullet to put it to sleep
    EXPECT_NEAR(crate->Position().y, 0.5f, 0.02f);
    // A sleeping body is not moved by Bullet, so removing its support also has to wake it.
    ground->SetActive(false);
    Frames(10);
    EXPECT_NEAR(crate->Position().y, 0.5f - FallAfter(10), 0.02f);
}

TEST_F(RigidBodyTest, KinematicBodyHoldsItsPlaceUntilSwitchedToDynamic) {
    Node* crate = Body("Crate", {0, 3, 0}, true, true);
    Box("Shell", {0, 0, 0}, glm::vec3(1.0f), crate);
    Frames(25);
    EXPECT_FLOAT_EQ(crate->Position().y, 3.0f);
    BodyOf(crate)->SetKinematic(false);
    Frames(5);
    // Matches a fall from rest, so the switch must not bring in velocity from the 25 held steps.
    EXPECT_NEAR(crate->Position().y, 3.0f - FallAfter(5), 1e-3f);
    BodyOf(crate)->SetKinematic(true);
    const float held = crate->Position().y;
    Frames(5);
    EXPECT_FLOAT_EQ(crate->Position().y, held);
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsNodeAndMovePosition) {
    Node* lift = Body("Lift", {0, 0, 0}, true, true);
    lift->SetPosition({1, 2, 3});
    Frames(1);
    EXPECT_EQ(BodyOf(lift)->Position(), glm::vec3(1, 2, 3));
    BodyOf(lift)->MovePosition({1, 2, 4});
    EXPECT_EQ(lift->Position(), glm::vec3(1, 2, 3));  // moves with the next step
    Frames(1);
    EXPECT_NEAR(lift->Position().z, 4.0f, 1e-5f);
}

TEST_F(RigidBodyTest, VelocitySetInThePhysicsStepMovesTheBodyThatStep) {
    struct Driver : Component {
        Ref<RigidBody> body;
        void OnPhysicsStep() override { body->SetVelocity({0, 0, 5}); }
    };
    Node* car = Body("Car", {0, 0, 0}, false);
    car->AddComponent<Driver>()->body = BodyOf(car);
    Frames(1);  // the start step comes first, then this frame's physics step
    runtime->Step(0.1f);
    // One step at speed 5 covers 0.1; the 0.1 s frame then holds five steps and adds 0.5.
    EXPECT_NEAR(car->Position().z, 0.1f + 0.5f, 1e-4f);
}

TEST_F(RigidBodyTest, GravityOffAndFrozenRotation) {
    Node* drone = Body("Drone", {0, 5, 0}, false);
    Box("Shell", {0, 0, 0}, glm::vec3(1.0f), drone);
    BodyOf(drone)->SetFreezeRotation({true, false, true});
    BodyOf(drone)->SetAngularVelocity({3, 2, 3});
    Frames(10);
    EXPECT_FLOAT_EQ(drone->Position().y, 5.0f);
    const glm::vec3 w = BodyOf(drone)->AngularVelocity();
    EXPECT_FLOAT_EQ(w.x, 0.0f);
    EXPECT_FLOAT_EQ(w.z, 0.0f);
    EXPECT_GT(w.y, 1.5f);
    const glm::vec3 up = drone->Up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);  // turned about y only
}

TEST_F(RigidBodyTest, WorldGravityReachesEveryBody) {
    Node* crate = Body("Crate", {0, 0, 0});
    Frames(10);
    world->SetGravity({0, 0, 0});
    // The crate has gained about 1.96 units per second by now and would coast on without gravity,
    // so its velocity is cleared too.
    BodyOf(crate)->SetVelocity({0, 0, 0});
    const float y = crate->Position().y;
    Frames(5);
    EXPECT_FLOAT_EQ(crate->Position().y, y);
    world->SetGravity({0, -9.81f, 0});
    Frames(5);
    EXPECT_NEAR(crate->Position().y, y - FallAfter(5), 1e-3f);
}

}  // namespace
}  // namespace PhysicsTests
