#include <algorithm>
#include <functional>

#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using GroundLiftTest = PhysicsFixture;

// A part that joins a dynamic body (a car on the road) inside the road (or is moved there) lifts
// the body until the part stands on the road, as a part placed before the body was let go does;
// left to the solver, a thin road pressed the whole body down through it instead. A part that meets
// anything but the ground under the body is left to the solver, and so is a kinematic body.
TEST_F(GroundLiftTest, APartPutIntoTheRoadUnderADynamicBodyLiftsIt) {
    struct Case {
        const char* what;
        glm::vec3 at;       // the part, in the body
        glm::vec3 movedTo;  // where it is moved a frame later (the same: not moved)
        bool kinematic;
        float rides;  // the body's height afterwards
    };
    const Case cases[] = {
        {"under the body, into the road", {0, -1, 0}, {0, -1, 0}, false, 1.475f},
        {"beside the body, clear of the road", {0, 0, 1}, {0, 0, 1}, false, 0.5f},
        {"moved under the body", {0, 0, 1}, {0, -1, 0}, false, 1.475f},
        {"into the wall ahead", {0, 0, 2.2f}, {0, 0, 2.2f}, false, 0.5f},
        {"on a kinematic body", {0, -1, 0}, {0, -1, 0}, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Box("Road", {0, -0.25f, 0}, {4, 0.5f, 60});  // top at 0, half a unit thick
        Box("Wall", {0, 1.5f, 3.2f}, {4, 3, 0.5f});  // taller than the body stands
        Node* car = Body("Car", {0, 0.5f, 0}, true, c.kinematic);
        Box("Shell", {0, 0, 0}, glm::vec3(1.0f), car);
        Frames(20);
        ASSERT_NEAR(car->Position().y, 0.5f, 0.02f);
        Node* part = Box("Part", c.at, glm::vec3(0.95f), car);
        float lowest = car->Position().y;
        for (int i = 0; i < 30; ++i) {
            if (i == 1) part->SetLocalPosition(c.movedTo);
            Frames(1);
            lowest = std::min(lowest, car->Position().y);
        }
        EXPECT_GT(lowest, 0.45f) << "pressed into the road";
        EXPECT_NEAR(car->Position().y, c.rides, 0.03f);
    }
}

}  // namespace
}  // namespace PhysicsTests
