/*
 * Checks how the parts in the tray and on the grid are turned into the two JSON strings that
 * Data.Save stores, and that a built car can be restored from them. The fixture points a bare
 * vehicle at a rig's tray and grid, so tests can place parts of chosen ids and compare the exact
 * text. Save reaches both through the vehicle recorded in LevelManager. The last test uses a full
 * level instead and compares the car before and after a restart.
 */
#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/Player.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Storage/SettingsStore.h"
#include "support/LevelRig.h"
#include "support/Parts.h"
#include "support/PartsRig.h"
#include "support/TestRuntime.h"

namespace Parts = TestSupport::Parts;

using New::Detail::Detail;

namespace {

// A vehicle whose tray and grid are a rig's, with parts of any id made in code.
class SavePartsTest : public ::testing::Test {
protected:
    // The rig's tray and grid must be in the vehicle's fields before a test saves, because Save
    // reads the parts through the vehicle. Recording the vehicle in LevelManager is the last step.
    void SetUp() override {
        rig = TestSupport::TrayRig(*runtime, 3, 5);
        rig->tray->Init(5);
        Engine::NodeTemplate vehicle(
            Engine::Json{{"name", "Vehicle"}, {"components", {{{"type", "Player"}}}}});
        player = runtime->Instantiate(vehicle)->GetComponent<New::Player::Player>();
        player->detailInventory = rig->tray;
        player->gridInventory = rig->grid;
        data = Core::Managament::DataController(*runtime).GetData();
        data->Load();
        data->LevelManager().Player = Engine::Ref<New::Player::Player>(player);
    }
    // The running number keeps asset and node names apart when an id is used twice: two parts with
    // id 7 could be P7_0 and P7_1.
    Detail* Part(int id) {
        const std::string name = "P" + std::to_string(id) + "_" + std::to_string(made++);
        return rig->MakePart(TestSupport::AddDetailData(*runtime, "Test/" + name, {{"_id", id}}),
                             name);
    }
    // The angle is set before the part goes on the grid, and the saved text is expected to hold it
    // just as given.
    Detail* OnGrid(int id, int row, int col, int angle = 0) {
        Detail* part = Part(id);
        part->SetAngle(angle);
        rig->grid->Add(row, col, part, 0.0f, true);
        return part;
    }
    // Save puts the text into the store at once, so it can be read back without running a frame.
    std::string Saved(const char* key) {
        data->Save();
        return runtime->Settings().GetString(key);
    }

    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime();
    std::unique_ptr<TestSupport::PartsRig> rig;
    New::Player::Player* player = nullptr;
    Core::Managament::Data* data = nullptr;
    int made = 0;
};

// An empty list is still stored as an object with all four arrays, not as an empty string.
constexpr const char* kEmpty = R"({"items":[],"angles":[],"rows":[],"cols":[]})";

TEST_F(SavePartsTest, TrayLeavesBodiesOut) {
    // Id 105 counts as a body and drops out, while 200 and 7 keep their tray order. A tray has no
    // cells, so its other three arrays stay empty.
    for (int id : {200, 105, 7}) rig->tray->Add(Part(id));
    EXPECT_EQ(Saved("inventory"), R"({"items":[200,7],"angles":[],"rows":[],"cols":[]})");
    EXPECT_TRUE(runtime->GetLog().Contains(R"({"items":[200,7],"angles":[],"rows":[],"cols":[]})"));
}

TEST_F(SavePartsTest, EmptyTrayAndTrayOfBodies) {
    EXPECT_EQ(Saved("inventory"), kEmpty);
    // 100 and 199 are the outermost body ids tried here; 200 is already an ordinary part in the
    // test above.
    rig->tray->Add(Part(100));
    rig->tray->Add(Part(199));
    EXPECT_EQ(Saved("inventory"), kEmpty);
}

TEST_F(SavePartsTest, GridOfOnlyTheBody) {
    New::Player::PartFactory::PlaceBody(*rig->grid, *Part(100));
    EXPECT_EQ(Saved("gridInventory"), kEmpty);
}

TEST_F(SavePartsTest, GridInRowOrderWithAnglesAndCells) {
    // Added as 9, 7, 8 but stored as 8, 7, 9: row 0 comes first, then row 1 by column. The same
    // position in the four arrays describes one part, so 7 has angle 270, row 1 and column 2.
    // Angles are not normalised: 270 and -90 both stay as they are.
    OnGrid(9, 1, 3);
    OnGrid(7, 1, 2, 270);
    OnGrid(8, 0, 4, -90);
    OnGrid(101, 2, 0);  // a body, wherever it stands, is not stored
    EXPECT_EQ(Saved("gridInventory"),
              R"({"items":[8,7,9],"angles":[-90,270,0],"rows":[0,1,1],"cols":[4,2,3]})");
}

TEST_F(SavePartsTest, TrayComesFirstThenTheGrid) {
    rig->tray->Add(Part(7));
    OnGrid(8, 0, 0);
    data->Save();
    const auto& lines = runtime->GetLog().Lines();
    // Counting from the end of the log leaves out whatever was logged before this Save.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, R"({"items":[7],"angles":[],"rows":[],"cols":[]})");
    EXPECT_EQ(lines.back().text, R"({"items":[8],"angles":[0],"rows":[0],"cols":[0]})");
}

// What the grid holds: cell -> (id, angle).
std::map<std::pair<int, int>, std::pair<int, int>> GridOf(const New::Player::Player& player) {
    std::map<std::pair<int, int>, std::pair<int, int>> out;
    const auto& grid = *player.gridInventory;
    // Cells that are null or hold no part are skipped, so the size of the map is the number of
    // filled cells.
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c)
            if (auto* cell = grid.CellAt(r, c); cell && cell->detail)
                out[{r, c}] = {cell->detail->DetailData->ID(), cell->detail->Angle()};
    return out;
}

// A vector, so the comparison after the restart also covers the order of the tray.
std::vector<int> TrayOf(const New::Player::Player& player) {
    std::vector<int> out;
    for (auto& part : player.detailInventory->items) out.push_back(part->DetailData->ID());
    return out;
}

TEST(SavePartsRunTest, ABuiltCarComesBackInTheNextRun) {
    TestSupport::TempDir dir;
    std::map<std::pair<int, int>, std::pair<int, int>> grid;
    std::vector<int> tray;
    {
        TestSupport::LevelRig level(dir.Path());
        level.Start();
        // The starter wheel under the body by drag, a drill beside it, a crate with no anchor
        // (detached), a jet engine and a hydrant in the tray.
        level.Drag(*level.TrayContent().Child(0), level.Construct("Grid/Cell_3_3"));
        auto& g = *level.player->gridInventory;
        g.Add(2, 2, level.player->CreateDetail(Parts::Drill), 0.0f, false);
        g.Add(0, 0, level.player->CreateDetail(Parts::Simple), 0.0f, false);
        level.player->detailInventory->Add(level.player->CreateDetail(Parts::JetEngine));
        level.player->detailInventory->Add(level.player->CreateDetail(Parts::Hydrant));
        // Both snapshots are plain numbers, so they stay valid after the first level and its parts
        // are destroyed.
        grid = GridOf(*level.player);
        tray = TrayOf(*level.player);
        ASSERT_EQ(grid.size(), 5u);
        EXPECT_EQ(grid.at({2, 2}).second, -90);  // attached to the body's right side
        level.data().Save();
        // This frame writes the store to the folder; without it the second level would find
        // nothing saved.
        level.Frames(1);
    }
    TestSupport::LevelRig level(dir.Path());
    // Read before Start, while the text is still what the first run left. Id 100 must not be in
    // it, yet the grids compared below include the body, so starting the level has to put the body
    // back by itself.
    const std::string stored = level.runtime->Settings().GetString("gridInventory");
    EXPECT_EQ(stored.find("100"), std::string::npos) << stored;
    level.Start();
    EXPECT_EQ(GridOf(*level.player), grid);
    EXPECT_EQ(TrayOf(*level.player), tray);
}

}  // namespace
