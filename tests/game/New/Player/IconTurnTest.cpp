#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Render/Camera.h"
#include "engine/Render/MeshRenderer.h"
#include "support/LevelRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

namespace {

// A part placed next to the body, through the attachment check, in the first level.
struct Turn {
    const char* layout;
    int id;
    int row, col;
    int angle;  // the turn the attachment check gives it
};

class IconTurnTest : public ::testing::TestWithParam<Turn> {};

// Where the part's "up" points on screen: the icon on the y-down canvas, the model through
// the level's camera. Both as screen vectors (x right, y down), unit length.
glm::vec2 IconUp(const New::Detail::Detail2D& icon) {
    const glm::vec3 up = icon.GetNode().Rotation() * glm::vec3(0.0f, -1.0f, 0.0f);
    return glm::normalize(glm::vec2(up.x, up.y));
}

// The model's turn as it is drawn: its node's, or what its shapes' look makes of it (the
// drill's shapes are drawn unturned while its node keeps the grid's turn).
glm::mat3 DrawnTurn(const New::Detail::Detail3D& model) {
    const Engine::Render::MeshRenderer* shape = model.Mesh();
    const glm::mat4 root = model.GetNode().LocalToWorld();
    if (!shape) return glm::mat3(root);
    const glm::mat4 node = shape->GetNode().LocalToWorld();
    return glm::mat3(node * shape->Look() * glm::inverse(node) * root);
}

// Where the model's drawn `axis` points on screen.
glm::vec2 ModelOnScreen(const New::Detail::Detail3D& model, const Engine::Render::Camera& camera,
                        const glm::vec3& axis) {
    const glm::vec3 at = model.GetNode().Position();
    const glm::vec3 to = DrawnTurn(model) * axis;
    const glm::vec3 a = camera.WorldToScreen(at), b = camera.WorldToScreen(at + 0.5f * to);
    return glm::normalize(glm::vec2(b.x - a.x, b.y - a.y));
}

glm::vec2 ModelUp(const New::Detail::Detail3D& model, const Engine::Render::Camera& camera) {
    return ModelOnScreen(model, camera, glm::vec3(0.0f, 1.0f, 0.0f));
}

// The part of the case placed on the grid at its turn, the camera settled on the car.
New::Detail::Detail* PlaceAndSettle(TestSupport::LevelRig& level, const Turn& t) {
    level.Start();
    auto* part = level.player->CreateDetail(t.id);
    level.player->gridInventory->Add(t.row, t.col, part, 0.0f, false);
    level.Frames(1);
    return part;
}

Engine::Render::Camera& MainCamera(TestSupport::LevelRig& level) {
    return *level.runtime->Scenes().Find("MainCamera")->GetComponent<Engine::Render::Camera>();
}

TEST_P(IconTurnTest, TheIconShowsTheTurnTheCarHas) {
    const Turn& t = GetParam();
    TestSupport::LevelRig level;
    auto* part = PlaceAndSettle(level, t);
    ASSERT_EQ(part->Angle(), t.angle) << t.layout;
    ASSERT_TRUE(part->Detail3D->GetNode().ActiveInHierarchy());
    // The attachment check still reads the grid's turn, in degrees from 0 to 360.
    EXPECT_NEAR(part->Detail2D->Rotation(), static_cast<float>((t.angle % 360 + 360) % 360), 1e-3f);
    const glm::vec2 icon = IconUp(*part->Detail2D),
                    model = ModelUp(*part->Detail3D, MainCamera(level));
    EXPECT_GT(glm::dot(icon, model), 0.99f) << t.layout << ": icon (" << icon.x << ", " << icon.y
                                            << "), model (" << model.x << ", " << model.y << ")";
}

// One part of each anchor layout of the catalogue, at each of the four turns.
INSTANTIATE_TEST_SUITE_P(
    Layouts, IconTurnTest,
    ::testing::Values(Turn{"all four sides (crate)", Parts::Massive, 3, 3, 0},
                      Turn{"left and right (wheel)", Parts::Wheel, 2, 2, -90},
                      Turn{"up and bottom (simple)", Parts::Simple, 0, 3, -180},
                      Turn{"bottom only (hydrant)", Parts::Hydrant, 2, 4, -270},
                      Turn{"up only (ramp)", Parts::Ramp, 1, 2, -90},
                      Turn{"no side (drill)", Parts::Drill, 1, 4, -270}));

// A gun fires the way the car drives: on the grid, at any turn, its icon's right (where
// its sprite points, as in the tray) and its model's forward both point right on screen.
class ForwardPartTest : public ::testing::TestWithParam<Turn> {};

TEST_P(ForwardPartTest, PointsForwardOnTheGridAsInTheTray) {
    const Turn& t = GetParam();
    TestSupport::LevelRig level;
    auto* part = PlaceAndSettle(level, t);
    ASSERT_EQ(part->Angle(), t.angle) << t.layout;
    const glm::vec3 right = part->Detail2D->GetNode().Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    EXPECT_GT(glm::normalize(glm::vec2(right.x, right.y)).x, 0.99f) << t.layout;
    EXPECT_GT(ModelOnScreen(*part->Detail3D, MainCamera(level), glm::vec3(0.0f, 0.0f, 1.0f)).x,
              0.99f)
        << t.layout;
}

INSTANTIATE_TEST_SUITE_P(Weapons, ForwardPartTest,
                         ::testing::Values(Turn{"gatling in front", Parts::Gatling, 1, 4, -270},
                                           Turn{"long gun behind", Parts::FarAttack, 2, 2, -90},
                                           Turn{"gatling on top", Parts::Gatling, 0, 3, -180},
                                           Turn{"shotgun below", Parts::Shotgun, 3, 3, 0},
                                           Turn{"drill in front", Parts::Drill, 1, 4, -270}));

// The drill's collider is on its model's node, which keeps the grid's turn as it always
// had: the car meets the course as before, only the look is unturned.
TEST(DrillLookTest, TheNodeKeepsTheGridsTurnWhileTheLookPointsAhead) {
    TestSupport::LevelRig level;
    level.Start();
    auto* drill = level.player->CreateDetail(Parts::Drill);
    level.player->gridInventory->Add(1, 4, drill, 0.0f, false);
    ASSERT_EQ(drill->Angle(), -270);
    const glm::quat turned = Engine::Node::EulerToQuat({270.0f, 0.0f, 0.0f});
    EXPECT_GT(std::abs(glm::dot(drill->Detail3D->GetNode().LocalRotation(), turned)), 0.9999f);
    const glm::mat3 drawn = DrawnTurn(*drill->Detail3D);
    const glm::mat3 car(level.player->carTransform->LocalToWorld());
    EXPECT_GT(glm::dot(drawn * glm::vec3(0, 0, 1), car * glm::vec3(0, 0, 1)), 0.999f);
}

}  // namespace
