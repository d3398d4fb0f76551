/*
 * Steps a runtime by chosen frame times and reads a spinning node's local rotation back, expecting
 * 50 degrees a second for each unit of speed. The fixture registers the UI types first, because
 * Spinner names its component by a type string in a template. A table covers direction and speed;
 * the other tests cover activation and the space the turn happens in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UI/RotateUI.h"
#include "UI/UIRegistration.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "support/TestRuntime.h"

namespace {

class RotateUITest : public ::testing::Test {
protected:
    void SetUp() override { UI::RegisterTypes(*runtime); }

    Engine::Node* Spinner(glm::vec3 dir, float speed, Engine::Node* parent = nullptr) {
        Engine::Json node = {{"name", "Glow"},
                             {"components",
                              {{{"type", "RotateUI"},
                                {"dirOfRotation", {dir.x, dir.y, dir.z}},
                                {"_speed", speed}}}}};
        return runtime->Instantiate(Engine::NodeTemplate(node), parent);
    }
    // Returns the angle reached, not the change during the call, so turns made by earlier steps
    // count as well.
    float ZAfter(Engine::Node* n, int frames, float seconds) {
        for (int i = 0; i < frames; ++i) runtime->Step(seconds);
        return n->LocalEulerAngles().z;
    }

    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime();
};

struct SpinCase {
    glm::vec3 dir;
    float speed;
    float zAfterTwoTenths;  // degrees, read back in [0, 360)
};

class RotateUISpin : public RotateUITest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotateUISpin, TurnsFiftyDegreesASecondPerUnit) {
    const SpinCase c = GetParam();
    Engine::Node* n = Spinner(c.dir, c.speed);
    // Two frames of 0.1 s make 10 degrees at speed 1. The reversed axis gives -10, which reads
    // back as 350.
    EXPECT_NEAR(ZAfter(n, 2, 0.1f), c.zAfterTwoTenths, 1e-3f);
    // Without a direction or a speed the rotation must stay exactly identity, with no rounding
    // drift and no NaN from a zero-length axis.
    if (c.dir == glm::vec3(0.0f) || c.speed == 0.0f) {
        EXPECT_EQ(n->LocalRotation(), glm::quat(1, 0, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RotateUISpin,
                         ::testing::Values(SpinCase{{0, 0, 1}, 1, 10}, SpinCase{{0, 0, -1}, 1, 350},
                                           SpinCase{{0, 0, 1}, 3, 30}, SpinCase{{0, 0, 0}, 1, 0},
                                           SpinCase{{0, 0, 1}, 0, 0}));

TEST_F(RotateUITest, TurnsOnlyOnceItsNodeIsEnabled) {
    Engine::Node* panel = runtime->CreateNode("Panel");
    panel->SetActive(false);
    Engine::Node* n = Spinner({0, 0, 1}, 1, panel);
    EXPECT_NEAR(ZAfter(n, 3, 0.1f), 0, 1e-4f);
    panel->SetActive(true);
    // One frame's worth, 5 degrees: the three hidden frames are not made up for, which would give
    // 20.
    EXPECT_NEAR(ZAfter(n, 1, 0.1f), 5, 1e-3f);
}

TEST_F(RotateUITest, EnabledAgainItStillTurnsOncePerFrame) {
    Engine::Node* n = Spinner({0, 0, 1}, 1);
    runtime->Step(0.1f);
    n->SetActive(false);
    n->SetActive(true);
    // 5 degrees from before the switch and 5 after. Turning twice a frame after enabling again
    // would give 15.
    EXPECT_NEAR(ZAfter(n, 1, 0.1f), 10, 1e-3f);
}

TEST_F(RotateUITest, TurnsInItsOwnSpace) {
    Engine::Node* n = Spinner({0, 0, 1}, 1);
    n->SetLocalEulerAngles({0, 90, 0});
    runtime->Step(0.2f);
    // 10 degrees about its own z, which after the turn about y is the world's x.
    const glm::vec3 up = n->LocalRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.y, std::cos(glm::radians(10.0f)), 1e-4f);
    // This tells the two spaces apart: a turn about the parent's z would tip the up vector along x
    // and leave its z at 0.
    EXPECT_NEAR(std::abs(up.z), std::sin(glm::radians(10.0f)), 1e-4f);
}

}  // namespace
