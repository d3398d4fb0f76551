/*
 * Builds a car from JSON, clones the live result and checks that both carry the same physics
 * settings. The text goes through a template into a node tree, ExpectCarSettings reads that tree
 * back through the components, and the clone then goes through the same checks. A few frames run
 * before the clone's collider ownership and joint activity are checked.
 */
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Physics/Joint.h"

namespace PhysicsTests {
namespace {

using PhysicsFieldsTest = PhysicsFixture;

const char* const kCar = R"({
  "name": "Car", "position": [0, 3, 0],
  "components": [{"type": "RigidBody", "mass": 2.5, "drag": 0.3, "useGravity": false,
                  "isKinematic": true, "freezeRotationX": true, "freezeRotationZ": true,
                  "freezePositionY": true}],
  "children": [
    {"name": "Hull", "components": [{"type": "BoxCollider", "size": [1, 2, 3], "center": [0, 0.5, 0]}]},
    {"name": "Sensor", "components": [{"type": "BoxCollider", "isTrigger": true, "enabled": false}]},
    {"name": "Wheel", "position": [0, -1, 0],
     "components": [{"type": "RigidBody"},
                    {"type": "BoxCollider"},
                    {"type": "Joint", "connectedBody": ".", "yMotion": "Limited", "linearLimit": 0.2,
                     "angularXMotion": "Free"}]}
  ]})";

void ExpectCarSettings(Node* car) {
    auto* body = car->GetComponent<RigidBody>();
    EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body->Drag(), 0.3f);
    EXPECT_FALSE(body->UseGravity());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->FreezeRotation(), glm::bvec3(true, false, true));
    EXPECT_EQ(body->FreezePosition(), glm::bvec3(false, true, false));
    auto* hull = car->Find("Hull")->GetComponent<BoxCollider>();
    EXPECT_EQ(hull->Size(), glm::vec3(1, 2, 3));
    EXPECT_EQ(hull->Center(), glm::vec3(0, 0.5f, 0));
    auto* sensor = car->Find("Sensor")->GetComponent<BoxCollider>();
    EXPECT_TRUE(sensor->IsTrigger());
    EXPECT_FALSE(sensor->Enabled());
    // The "." in the Wheel's joint has to resolve to the root of its own tree. For the clone this
    // means the clone's body, so a joint still pointing at the first car would fail here.
    EXPECT_EQ(car->Find("Wheel")->GetComponent<Joint>()->ConnectedBody(), body);
}

// The same field names serve scene files and clones (which go through them both ways).
TEST_F(PhysicsFieldsTest, TemplateAndItsCloneCarryEverySetting) {
    NodeTemplate tmpl(Json::parse(kCar));
    Node* car = runtime->Instantiate(tmpl);
    ASSERT_NE(car, nullptr);
    ExpectCarSettings(car);
    Node* copy = runtime->Instantiate(*car);
    ASSERT_NE(copy, nullptr);
    ExpectCarSettings(copy);
    Frames(10);
    // The Sensor is disabled and so not counted, though it sits under the same body.
    EXPECT_EQ(BodyOf(copy)->Colliders().size(), 1u);  // the hull; the wheel has its own body
    EXPECT_TRUE(copy->Find("Wheel")->GetComponent<Joint>()->IsActive());
}

}  // namespace
}  // namespace PhysicsTests
