#include <gtest/gtest.h>

#include "Car/CarMove.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/UI/Layout.h"
#include "support/TestRuntime.h"

// The shipped car, in the player vehicle's template: a grid that fits the screen, with the
// body's two centre cells.
TEST(CarTemplateTest, GridFitsTheScreenAndCentresTheBody) {
    auto runtime = TestSupport::MakeRuntime();
    auto* tmpl = runtime->Assets().Load<Engine::NodeTemplate>("Templates/Player");
    ASSERT_NE(tmpl, nullptr);
    Engine::Node* player = runtime->Instantiate(*tmpl);
    ASSERT_NE(player, nullptr);
    Engine::Node* car = player->Find("Car");
    ASSERT_NE(car, nullptr);
    auto* body = car->GetComponent<Engine::Physics::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsKinematic());  // parked until the run
    ASSERT_NE(car->GetComponent<Car::CarMove>(), nullptr);
    ASSERT_NE(car->Find("Details"), nullptr);

    auto* grid = player->GetComponentInChildren<New::Inventory::GridInventory>();
    ASSERT_NE(grid, nullptr);
    grid->Init();
    const int rows = grid->Rows(), cols = grid->Columns();
    ASSERT_EQ(static_cast<size_t>(rows * cols), grid->GetNode().ChildCount());
    runtime->Step(0.02f);  // one layout pass
    const auto& screen = runtime->GetScreen();
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            auto* cell = grid->CellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->GetNode().Layer(), 7);
            for (auto corner : Engine::UI::Layout::ScreenCorners(cell->GetNode())) {
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, static_cast<float>(screen.width));
                EXPECT_GE(corner.y, static_cast<float>(screen.height) / 2);  // the lower half
                EXPECT_LE(corner.y, static_cast<float>(screen.height));
            }
        }
    // The body's cells, as the vehicle picks them, stand at the car's middle.
    auto* upper = grid->CellAt(rows / 2 - 1, cols / 2);
    auto* lower = grid->CellAt(rows / 2, cols / 2);
    const glm::vec3 container = car->Find("Details")->LocalPosition();
    EXPECT_EQ(upper->info.position + container, glm::vec3(0, 1, 0));
    EXPECT_EQ(lower->info.position + container, glm::vec3(0, 0, 0));
}
