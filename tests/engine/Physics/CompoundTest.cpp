/*
 * Checks how box colliders under a node with a rigid body join into one body, and how that set
 * changes when parts are switched off, destroyed, moved or reparented. Each test changes the node
 * tree, runs frames so that physics catches up, then looks at the result from two sides: the
 * body's own list of colliders and a ray cast down from above.
 */
#include <algorithm>

#include "PhysicsFixture.h"
#include "engine/Physics/Raycast.h"

namespace PhysicsTests {
namespace {

// A car body at the origin with parts at z +1 and -1, each one unit wide.
class CompoundTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        car = Body("Car", {0, 0, 0}, false);
        front = Box("Front", {0, 0, 1}, glm::vec3(1.0f), car);
        back = Box("Back", {0, 0, -1}, glm::vec3(1.0f), car);
        Frames(1);
    }
    // Sorted by name, so the tests do not rely on the order in which the body lists its colliders.
    std::vector<std::string> Parts() const {
        std::vector<std::string> names;
        for (BoxCollider* c : BodyOf(car)->Colliders()) names.push_back(c->GetNode().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
    // What a ray down onto the car at this z meets.
    std::string Under(float z) {
        // The ray starts at height 10 and is 20 long, so it passes right through the car's height;
        // a miss gives an empty name.
        auto hit = Raycast(*runtime, {0, 10, z}, {0, -1, 0}, 20);
        return hit ? hit->collider->GetNode().Name() : "";
    }
    Node* car = nullptr;
    Node* front = nullptr;
    Node* back = nullptr;
};

TEST_F(CompoundTest, PartsOfTheNodeAndItsDescendantsMakeOneBody) {
    EXPECT_EQ(Parts(), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(ColliderOf(front)->AttachedBody(), BodyOf(car));
    EXPECT_EQ(Under(1), "Front");
    EXPECT_EQ(Under(-1), "Back");
}

TEST_F(CompoundTest, DeactivatedPartLeavesAndComesBack) {
    back->SetActive(false);
    Frames(1);
    EXPECT_EQ(Parts(), std::vector<std::string>{"Front"});
    EXPECT_EQ(Under(-1), "");
    back->SetActive(true);
    Frames(1);
    EXPECT_EQ(Parts(), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(Under(-1), "Back");
}

TEST_F(CompoundTest, DestroyedPartLeavesAtTheEndOfTheFrame) {
    runtime->Destroy(back);
    // Destroying only marks the part for now: both colliders are still listed until the frame has
    // run.
    EXPECT_EQ(Parts().size(), 2u);
    Frames(1);
    EXPECT_EQ(Parts(), std::vector<std::string>{"Front"});
    EXPECT_EQ(Under(-1), "");
}

TEST_F(CompoundTest, MovedPartIsWhereItsNodeIs) {
    front->SetLocalPosition({0, 0, 3});
    Frames(1);
    // The box now covers z 2.5 to 3.5, so a ray at its old place must find nothing.
    EXPECT_EQ(Under(1), "");
    EXPECT_EQ(Under(3), "Front");
}

TEST_F(CompoundTest, BodyMovesItsPartsAlong) {
    BodyOf(car)->SetVelocity({0, 0, 5});
    Frames(10);
    // Speed 5 over ten frames of 0.02 seconds moves the car by 1, which puts the front part at 1 +
    // 1 = 2 and the back one at -1 + 1 = 0.
    EXPECT_NEAR(car->Position().z, 1.0f, 1e-4f);
    EXPECT_EQ(Under(2), "Front");
    EXPECT_EQ(Under(0), "Back");
}

TEST_F(CompoundTest, ReparentedBoxJoinsAndLeavesTheBody) {
    Node* loose = Box("Loose", {0, 0, 5});
    Frames(1);
    EXPECT_EQ(ColliderOf(loose)->AttachedBody(), nullptr);
    loose->SetParent(car, false);
    // The car stands at the origin, so local z 3 is also world z 3, the place checked again after
    // the box is released.
    loose->SetLocalPosition({0, 0, 3});
    Frames(1);
    EXPECT_EQ(Parts(), (std::vector<std::string>{"Back", "Front", "Loose"}));
    // Here the box keeps its world place on leaving, where the earlier call with false was
    // followed by a new local position.
    loose->SetParent(nullptr, true);
    Frames(1);
    EXPECT_EQ(Parts(), (std::vector<std::string>{"Back", "Front"}));
    EXPECT_EQ(Under(3), "Loose");  // static now, where it was left
}

TEST_F(CompoundTest, PartWithItsOwnBodyIsNotInTheCompound) {
    Node* wheel = Box("Wheel", {0, 0, 2}, glm::vec3(0.5f), car);
    wheel->AddComponent<RigidBody>();
    Frames(1);
    EXPECT_EQ(Parts(), (std::vector<std::string>{"Back", "Front"}));
    // A collider belongs to the nearest body at or above its node, so the wheel's own body wins
    // over the car's.
    EXPECT_EQ(ColliderOf(wheel)->AttachedBody(), BodyOf(wheel));
    BodyOf(car)->SetEnabled(false);  // without the car's body its parts are static
    Frames(1);
    EXPECT_EQ(ColliderOf(front)->AttachedBody(), nullptr);
    // Losing the body does not take a part out of the world; it only stops being attached.
    EXPECT_TRUE(ColliderOf(front)->InWorld());
}

}  // namespace
}  // namespace PhysicsTests
