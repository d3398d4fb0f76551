/*
 * Casts rays along z through a fixed row of boxes and checks which box is hit, how far away and
 * with what normal. The table of cases varies the start, length, layer mask and trigger choice
 * over one unchanged scene. The single tests after it disable, move or turn a box first, and run a
 * step where the change is to a transform.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/Physics/Raycast.h"

namespace PhysicsTests {
namespace {

constexpr uint32_t Layer(int layer) {
    // One bit per layer, so Layer(3) is 8; the layer must lie in 0 to 31 for the shift to be
    // defined.
    return 1u << layer;
}

// Along +z from the origin: a trigger at z 3 (face at 2.5), a box on layer 5 at z 5 (face at
// 4.5), a wall on layer 3 at z 10 (face at 9), and a car body at z 20 whose part box sits one
// unit behind the body's origin (face at 18.5).
class RaycastTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Trigger("Zone", {0, 0, 3});
        Box("Near", {0, 0, 5})->SetLayer(5);
        Box("Wall", {0, 0, 10}, {2, 2, 2})->SetLayer(3);
        // Gravity is off so the car stays at z 20 in the tests that run a step.
        car = Body("Car", {0, 0, 20}, false);
        Box("Part", {0, 0, -1}, glm::vec3(1.0f), car)->SetLayer(6);
    }
    Node* car = nullptr;
};

struct RayCase {
    const char* name;
    glm::vec3 origin;
    float maxDistance;
    uint32_t mask;
    TriggerQuery triggers;
    const char* collider;  // "" for no hit
    const char* node;
    // Measured from origin, not from z 0: the ray from z 12 meets the face at 18.5 after 6.5.
    float distance;
};

class RaycastCaseTest : public RaycastTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastCaseTest, HitsTheNearestBoxThatTheMaskAndTriggerChoiceAllow) {
    const RayCase& c = GetParam();
    // The direction has length 2, yet distances are expected in world units: the Near face counts
    // as 4.5, not 2.25.
    auto hit = Raycast(*runtime, c.origin, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
    if (std::string(c.collider).empty()) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetNode().Name(), c.collider);
    EXPECT_EQ(hit->node->Name(), c.node);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastCaseTest,
    ::testing::Values(
        RayCase{"AllLayersSkipTheTrigger",
                {0, 0, 0},
                100,
                AllLayers,
                TriggerQuery::Ignore,
                "Near",
                "Near",
                4.5f},
        RayCase{"TriggersWhenAsked",
                {0, 0, 0},
                100,
                AllLayers,
                TriggerQuery::Collide,
                "Zone",
                "Zone",
                2.5f},
        RayCase{"MaskPassesOverNearerBoxes",
                {0, 0, 0},
                100,
                Layer(3),
                TriggerQuery::Collide,
                "Wall",
                "Wall",
                9.0f},
        RayCase{"MaskWithoutAnyLayer", {0, 0, 0}, 100, Layer(4), TriggerQuery::Collide, "", "", 0},
        RayCase{"TooShort", {0, 0, 0}, 4.0f, AllLayers, TriggerQuery::Ignore, "", "", 0},
        RayCase{"PartOfABodyNamesTheBodyNode",
                {0, 0, 12},
                100,
                AllLayers,
                TriggerQuery::Ignore,
                "Part",
                "Car",
                6.5f},
        RayCase{"StartingInsideTheWallSkipsIt",
                {0, 0, 10},
                100,
                AllLayers,
                TriggerQuery::Ignore,
                "Part",
                "Car",
                8.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RaycastTest, HitKnowsItsBodyAndADisabledBoxIsNotHit) {
    auto hit = Raycast(*runtime, {0, 0, 12}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidBody.Get(), BodyOf(car));
    // No step runs between this and the next ray, so disabling has to take effect at once.
    car->Find("Part")->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Raycast(*runtime, {0, 0, 12}, {0, 0, 1}, 100).has_value());
}

TEST_F(RaycastTest, MovedStaticBoxIsHitWhereItIsAfterTheNextStep) {
    Node* wall = runtime->Scenes().ActiveScene().Find("Wall");
    wall->SetPosition({0, 0, 15});
    runtime->Step(kStep);
    // Starting at z 6 puts the ray past Near, which ends at 5.5; the wall's face is now at 15 - 1
    // = 14.
    auto hit = Raycast(*runtime, {0, 0, 6}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetNode().Name(), "Wall");
    EXPECT_NEAR(hit->point.z, 14.0f, 1e-3f);
}

TEST_F(RaycastTest, TurnedAndScaledBoxIsHitOnItsTrueFace) {
    Node* post = Box("Post", {0, 0, 0}, {1, 1, 1});
    // At y 30 the ray meets none of the boxes from SetUp.
    post->SetPosition({0, 30, 0});
    post->SetLocalScale({4, 1, 1});
    post->SetEulerAngles({0, 90, 0});  // its 4-unit x extent now lies along z
    runtime->Step(kStep);
    auto hit = Raycast(*runtime, {0, 30, -10}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetNode().Name(), "Post");
    // Half of the 4 units lies on each side of z 0, so the ray from z -10 meets the post at -2.
    EXPECT_NEAR(hit->point.z, -2.0f, 1e-3f);
}

}  // namespace
}  // namespace PhysicsTests
