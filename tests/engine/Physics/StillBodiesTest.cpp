#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using Lines = std::vector<std::string>;

// Long past the steps after which a kinematic body that nothing moves is left to rest, and
// a trigger whose box holds only still things keeps its last answer.
constexpr int kLongQuiet = 120;

class StillBodiesTest : public PhysicsFixture {};

// A stone held still in a gate is heard every step however long it stays; moved out it
// stops being heard, put back it enters again, and a box placed there later enters too.
TEST_F(StillBodiesTest, AGateHearsWhatRestsInItEveryStepAndWhatComesAndGoes) {
    Node* gate = Trigger("Gate", {0, 0, 0}, {4, 4, 4});
    Node* stone = Body("Stone", {0, 0, 0}, false, true);
    Box("Shape", {0, 0, 0}, glm::vec3(1.0f), stone);
    Lines enters, stays;
    Log(ColliderOf(gate)->TriggerEnter(), enters);
    Log(ColliderOf(gate)->TriggerStay(), stays);
    Frames(kLongQuiet);
    EXPECT_EQ(enters, Lines{"Gate<Shape"});
    EXPECT_EQ(stays.size(), static_cast<size_t>(kLongQuiet));

    stone->SetPosition({0, 0, 10});
    Frames(kLongQuiet);
    EXPECT_EQ(stays.size(), static_cast<size_t>(kLongQuiet));
    stone->SetPosition({0, 0, 0.5f});
    Frames(1);
    EXPECT_EQ(enters, (Lines{"Gate<Shape", "Gate<Shape"}));

    Frames(kLongQuiet);
    Node* crate = Body("Crate", {1, 0, 0}, false, true);
    Box("Lid", {0, 0, 0}, glm::vec3(0.5f), crate);
    Frames(1);
    EXPECT_EQ(enters, (Lines{"Gate<Shape", "Gate<Shape", "Gate<Lid"}));
}

// A platform that has rested a long while still holds up a box dropped on it, and lifts the
// box (asleep on it by then) when it is moved up.
TEST_F(StillBodiesTest, ARestedKinematicPlatformStillHoldsAndPushes) {
    Node* platform = Body("Platform", {0, 0, 0}, false, true);
    Box("Top", {0, 0, 0}, {6, 1, 6}, platform);
    Frames(kLongQuiet);
    Node* box = Body("Box", {0, 3, 0});
    Box("Shape", {0, 0, 0}, glm::vec3(1.0f), box);
    Frames(kLongQuiet);
    EXPECT_NEAR(box->Position().y, 1.0f, 0.1f);  // on the top face (0.5) plus half its size
    for (int step = 1; step <= 50; ++step) {     // up 1 at 1 a second
        BodyOf(platform)->MovePosition({0, 0.02f * static_cast<float>(step), 0});
        Frames(1);
    }
    Frames(10);
    EXPECT_NEAR(box->Position().y, 2.0f, 0.1f);
}

}  // namespace
}  // namespace PhysicsTests
