/*
 * Checks the grid on which a car is assembled: its layout of cells, how a new part turns to attach
 * to its neighbours, and how the car's speed is recounted as parts come and go. Each test builds a
 * rig of the size it needs with MakeRig, makes parts from data entries, and places them by row and
 * column. The last argument of the grid's Add skips the attachment check when true, which lets a
 * test set up neighbours at fixed angles. Results are read from the cells, both views of the part,
 * the log and a car that counts recounts.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/PartsRig.h"
#include "support/TestRuntime.h"

using New::Detail::Detail;
using TestSupport::IconAngle;
using TestSupport::MarkerShown;
using TestSupport::ModelAngleX;
using TestSupport::ModelShown;

namespace {

// Counts the grid's calls for a speed recount.
class CountingCar : public Car::CarMove {
public:
    // The base method still does its work, so a test can check the number of recounts and the
    // resulting speed together.
    void RefreshSpeed() override {
        ++refreshes;
        CarMove::RefreshSpeed();
    }
    int refreshes = 0;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "component " << i;
}

class GridInventoryTest : public ::testing::Test {
protected:
    void MakeRig(int rows, int columns) {
        runtime = TestSupport::MakeRuntime();
        // The type must be registered before the rig is built, since the rig asks for the car's
        // component by this name.
        runtime->Registry().Register<CountingCar>("CountingCar");
        rig = std::make_unique<TestSupport::PartsRig>(*runtime, rows, columns, "CountingCar");
    }
    Details::DetailData* Entry(const std::string& name, const Engine::Json& fields) {
        return TestSupport::AddDetailData(*runtime, "Details/" + name, fields);
    }
    Detail* Part(const Engine::Json& fields, const std::string& name = "Part") {
        return rig->MakePart(Entry(name, fields), name);
    }
    // The cast holds because MakeRig has the rig create its car component as a CountingCar; it
    // needs MakeRig to have run.
    CountingCar& Car() { return static_cast<CountingCar&>(*rig->move); }
    // Counts the line that goes with a failed attachment, when the part falls back to its default
    // rotation.
    int RotateLogs() { return runtime->GetLog().Count("Set default rotate"); }

    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<TestSupport::PartsRig> rig;
};

}  // namespace

TEST_F(GridInventoryTest, InitLaysTheCellsOutRowByRow) {
    MakeRig(3, 5);
    auto& items = rig->grid->items;
    ASSERT_EQ(items.size(), 3u);
    ASSERT_EQ(items[0].size(), 5u);
    // A cell's position is (0, rows - 1 - row, column - (columns - 1)). The first of 3 x 5 is (0,
    // 2, -4), and the last is the origin.
    EXPECT_EQ(items[0][0]->info.position, glm::vec3(0, 2, -4));
    EXPECT_EQ(items[2][4]->info.position, glm::vec3(0, 0, 0));
    // Children run row by row, so index 6 is 1 * 5 + 1, the cell [1, 1].
    Engine::Node* seventh = rig->grid->GetNode().Child(6);
    EXPECT_EQ(items[1][1].Get(), seventh->GetComponent<New::Inventory::Cell>());
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(items[r][c]->info.row, r);
            EXPECT_EQ(items[r][c]->info.col, c);
            EXPECT_EQ(items[r][c]->info.position, glm::vec3(0, 2 - r, c - 4));
        }
}

// One placed neighbour; the new part goes into the middle cell [1, 2] of a 3 x 5 grid (or
// into row 0), and the check turns it towards its neighbours in a fixed order.
TEST_F(GridInventoryTest, AttachmentFollowsTheNeighboursAnchorsInOrder) {
    struct Neighbour {
        int row, col;
        Engine::Json points;
        int angle;  // the neighbour's own turn, placed without the check
    };
    struct Case {
        const char* name;
        int row, col;
        int defaultAngle;
        std::vector<Neighbour> neighbours;
        std::optional<int> attachedAt;  // none: no anchor, default angle
    };
    // A neighbour above attaches the part at 0, the next column at -90, below at -180 and the
    // previous column at -270. They are tried in that order and the first match wins, so above
    // beats the next column when both offer an anchor.
    const Case cases[] = {
        {"above offering bottom", 1, 2, 0, {{0, 2, {{"bottom", true}}, 0}}, 0},
        {"above offering up only", 1, 2, 0, {{0, 2, {{"up", true}}, 0}}, std::nullopt},
        {"next column offering right", 1, 2, 0, {{1, 3, {{"right", true}}, 0}}, -90},
        {"next column offering left only", 1, 2, 0, {{1, 3, {{"left", true}}, 0}}, std::nullopt},
        {"below offering up", 1, 2, 0, {{2, 2, {{"up", true}}, 0}}, -180},
        {"previous column offering left", 1, 2, 0, {{1, 1, {{"left", true}}, 0}}, -270},
        {"previous column offering right only",
         1,
         2,
         0,
         {{1, 1, {{"right", true}}, 0}},
         std::nullopt},
        {"turned neighbour above", 1, 2, 90, {{0, 2, {{"bottom", true}}, 90}}, 90},
        {"turned neighbour, unturned part",
         1,
         2,
         0,
         {{0, 2, {{"bottom", true}}, 90}},
         std::nullopt},
        {"above wins over the next column",
         1,
         2,
         0,
         {{0, 2, {{"bottom", true}}, 0}, {1, 3, {{"right", true}}, 0}},
         0},
        {"row 0 starts with the next column", 0, 2, 0, {{0, 3, {{"right", true}}, 0}}, -90},
        {"a diagonal part is no neighbour",
         1,
         2,
         0,
         {{0, 3, {{"bottom", true}, {"right", true}}, 0}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new rig and runtime for each case, so neither parts nor log lines carry over and the
        // counts below start from zero.
        MakeRig(3, 5);
        int k = 0;
        for (const auto& n : c.neighbours) {
            Detail* part = Part({{"_points", n.points}}, "N" + std::to_string(k++));
            // Turned first and then added with the check skipped, so the neighbour keeps exactly
            // this angle though nothing is there to hold it.
            part->SetAngle(n.angle);
            rig->grid->Add(n.row, n.col, part, 0.0f, true);
        }
        Detail* placed = Part({{"_angle", c.defaultAngle}, {"_speed", 1.0}}, "Placed");
        rig->grid->Add(c.row, c.col, placed, 0.0f, false);
        if (c.attachedAt) {
            EXPECT_EQ(placed->Angle(), *c.attachedAt);
            // Brings the angle into [0, 360), as the icon reports it: -270 % 360 is -270 in C++,
            // adding 360 gives 90, and the second remainder keeps 0 from becoming 360.
            EXPECT_NEAR(IconAngle(*placed), static_cast<float>((*c.attachedAt % 360 + 360) % 360),
                        1e-3f);
            EXPECT_TRUE(ModelShown(*placed));
            EXPECT_FALSE(MarkerShown(*placed));
            EXPECT_EQ(RotateLogs(), 0);
        } else {
            // Without an anchor the saved angle goes back to the part's default, but both views
            // stand at 0. The model is hidden and the marker shows the part as detached.
            EXPECT_EQ(placed->Angle(), c.defaultAngle);
            EXPECT_NEAR(IconAngle(*placed), 0.0f, 1e-3f);
            EXPECT_NEAR(ModelAngleX(*placed), 0.0f, 1e-3f);
            EXPECT_FALSE(ModelShown(*placed));
            EXPECT_TRUE(MarkerShown(*placed));
            EXPECT_EQ(RotateLogs(), 1);
        }
    }
}

TEST_F(GridInventoryTest, RowZeroTriesTheNextColumnFirstAtMinusNinety) {
    MakeRig(3, 5);
    Detail* placed = Part({{"_angle", 0}}, "Placed");
    rig->grid->Add(0, 0, placed, 0.0f, false);
    // The candidates tried: [0, 1] at -90, [1, 0] at -180; the cell to the left is off the grid.
    std::vector<std::string> turns;
    // Keeps the lines that start with the prefix and cuts off its 21 characters, leaving the
    // angle: "Set rotation (Placed)-90" becomes "-90". The closing "0" is the return to the
    // default after both tries failed.
    for (const auto& line : runtime->GetLog().Lines())
        if (line.text.rfind("Set rotation (Placed)", 0) == 0)
            turns.emplace_back(line.text.substr(21));
    EXPECT_EQ(turns, (std::vector<std::string>{"-90", "-180", "0"}));
}

TEST_F(GridInventoryTest, APartWithNoNeighbourStaysDetachedAndAddsNoSpeed) {
    MakeRig(3, 5);
    Detail* lonely = Part({{"_angle", 90}, {"_speed", 4.0}, {"_points", {{"bottom", true}}}});
    rig->grid->Add(1, 2, lonely, 0.0f, false);
    EXPECT_EQ(RotateLogs(), 1);
    EXPECT_EQ(lonely->Angle(), 90);
    EXPECT_NEAR(IconAngle(*lonely), 0.0f, 1e-3f);
    EXPECT_FALSE(ModelShown(*lonely));
    EXPECT_TRUE(MarkerShown(*lonely));
    // The cell keeps the detached part, but its speed of 4 is left out of the car's.
    EXPECT_EQ(rig->grid->items[1][2]->detail.Get(), lonely);
    EXPECT_FLOAT_EQ(rig->move->Speed(), 0.0f);

    // A detached part still anchors the next one.
    Detail* below = Part({{"_speed", 1.0}}, "Below");
    // The cell above holds the detached part with its bottom anchor, so this one attaches at 0 and
    // the car's speed becomes 1 from it alone.
    rig->grid->Add(2, 2, below, 0.0f, false);
    EXPECT_EQ(below->Angle(), 0);
    EXPECT_TRUE(ModelShown(*below));
    EXPECT_FLOAT_EQ(rig->move->Speed(), 1.0f);
}

TEST_F(GridInventoryTest, AddPlacesBothViewsAndRecountsTheSpeed) {
    MakeRig(3, 5);
    Detail* body = Part({{"_id", 100}, {"_speed", 3.0}}, "Body");
    rig->grid->Add(0, 2, body, 0.0f, true);
    // One part may fill two cells, and is then counted in both: 3 + 3 = 6. Cell [1, 2] lies at (0,
    // 2 - 1, 2 - 4) = (0, 1, -2), where the model ends up.
    rig->grid->Add(1, 2, body, 30.0f, true);
    EXPECT_EQ(RotateLogs(), 0);
    EXPECT_EQ(Car().refreshes, 2);
    EXPECT_FLOAT_EQ(rig->move->Speed(), 6.0f);  // counted once per cell
    EXPECT_EQ(rig->grid->items[0][2]->detail.Get(), body);
    EXPECT_EQ(rig->grid->items[1][2]->detail.Get(), body);
    // The second placement wins: the model at the lower cell, the icon raised above it on screen.
    EXPECT_EQ(body->Detail3D->GetNode().LocalPosition(), glm::vec3(0, 1, -2));
    const glm::vec3 cell = rig->grid->items[1][2]->GetNode().Position();
    ExpectNear(body->Detail2D->GetNode().Position(), cell + glm::vec3(0, -30, 0));
    // The icon hangs beside the grid and not under it, so the grid's children remain the cells.
    EXPECT_EQ(body->Detail2D->GetNode().Parent(), rig->grid->GetNode().Parent());
    EXPECT_TRUE(body->Detail2D->View()->Enabled());
}

TEST_F(GridInventoryTest, AddWithoutCheckTurnsBothViewsToTheSavedAngle) {
    MakeRig(3, 5);
    Detail* part = Part({{"_angle", 0}});
    // Differs from the default of 0 on purpose, so the views show which of the two angles Add
    // uses.
    part->SetAngle(-90);
    rig->grid->Add(2, 0, part, 0.0f, true);
    EXPECT_NEAR(IconAngle(*part), 270.0f, 1e-3f);   // -90 about z
    EXPECT_NEAR(ModelAngleX(*part), 90.0f, 1e-3f);  // 90 about x
    EXPECT_EQ(part->Angle(), -90);
    EXPECT_TRUE(ModelShown(*part));
    EXPECT_EQ(RotateLogs(), 0);
}

TEST_F(GridInventoryTest, RemovingTheBodyClearsBothCellsAndRecountsTwice) {
    MakeRig(3, 5);
    Detail* body = Part({{"_id", 100}, {"_speed", 3.0}}, "Body");
    Detail* wheel = Part({{"_speed", 2.0}, {"_points", {{"up", true}}}}, "Wheel");
    rig->grid->Add(0, 2, body, 0.0f, true);
    rig->grid->Add(1, 2, body, 30.0f, true);
    rig->grid->Add(2, 2, wheel, 0.0f, true);
    // Placing the parts caused recounts of its own; starting again from zero leaves the ones made
    // by Remove.
    Car().refreshes = 0;

    rig->grid->Remove(body, false);
    // One recount for each cell the body filled. What remains is the wheel's speed of 2.
    EXPECT_EQ(Car().refreshes, 2);
    EXPECT_FALSE(rig->grid->items[0][2]->detail);
    EXPECT_FALSE(rig->grid->items[1][2]->detail);
    EXPECT_FALSE(ModelShown(*body));
    EXPECT_TRUE(body->Detail2D->View()->Enabled());  // the icon is left alone without `hide`
    EXPECT_FLOAT_EQ(rig->move->Speed(), 2.0f);

    rig->grid->Remove(wheel, true);
    EXPECT_FALSE(wheel->Detail2D->View()->Enabled());
    // The wheel filled a single cell, so the total goes from 2 to 3, and a repeated removal adds
    // nothing.
    EXPECT_EQ(Car().refreshes, 3);
    rig->grid->Remove(wheel, true);  // no cell holds it any more
    EXPECT_EQ(Car().refreshes, 3);
}

TEST_F(GridInventoryTest, RemoveByCellOnlyEmptiesTheCell) {
    MakeRig(3, 5);
    Detail* part = Part({{"_speed", 2.0}});
    rig->grid->Add(1, 1, part, 0.0f, true);
    Car().refreshes = 0;
    // Removing by cell asks for no recount and leaves the model shown, so the speed stays at 2
    // although the cell is empty. The overload that takes a part does both.
    rig->grid->Remove(1, 1);
    EXPECT_FALSE(rig->grid->items[1][1]->detail);
    EXPECT_TRUE(ModelShown(*part));
    EXPECT_EQ(Car().refreshes, 0);
    EXPECT_FLOAT_EQ(rig->move->Speed(), 2.0f);
}

TEST_F(GridInventoryTest, CellsOutsideTheGridAreRefused) {
    MakeRig(3, 5);
    Detail* part = Part({{"_speed", 2.0}});
    // One step past each edge: valid rows are 0 to 2 and valid columns 0 to 4.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 5}}) {
        rig->grid->Add(r, c, part, 0.0f, false);
        rig->grid->Remove(r, c);
    }
    EXPECT_EQ(Car().refreshes, 0);
    // The check was not skipped in these calls, so a missing log line means the cell was refused
    // before any turn was tried.
    EXPECT_EQ(RotateLogs(), 0);
}

TEST_F(GridInventoryTest, InitLeavesCellsItHasNoChildForEmpty) {
    MakeRig(3, 5);
    // Child 14 is the last of the 15, the cell [2, 4].
    runtime->Destroy(rig->grid->GetNode().Child(14));
    // A step of zero length lets the destruction take effect without moving time on, so that Init
    // finds 14 children.
    runtime->Step(0.0f);
    rig->grid->Init();
    EXPECT_TRUE(runtime->GetLog().Contains("GridInventory: 14 cells for a 3 x 5 grid"));
    EXPECT_EQ(rig->grid->CellAt(2, 4), nullptr);
    Detail* part = Part({{"_speed", 2.0}});
    rig->grid->Add(2, 4, part, 0.0f, true);  // nowhere to put it
    EXPECT_EQ(Car().refreshes, 0);
    // The same part goes into a cell that exists, this time with the check. It is alone on the
    // grid, so its speed of 2 is not counted.
    rig->grid->Add(2, 3, part, 0.0f, false);
    EXPECT_FLOAT_EQ(rig->move->Speed(), 0.0f);  // no neighbour: detached
}
