#include <gtest/gtest.h>

#include <array>
#include <string>

#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/FrontPartMarks.h"
#include "support/LevelRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

namespace {

// One move a player makes on a new game's first level, and then each row's front-most
// column on the car (-1: none).
struct FrontStep {
    const char* from;  // a tray slot or a cell, under Player/Canvas/Construct
    const char* to;
    std::array<int, 4> front;
};

// The mark of each row follows the part that meets an obstacle first: the wheel put in front
// of the body, moved under it, and a block dropped where it attaches to nothing (its model is
// off the car, so it meets nothing and is not marked).
TEST(FrontPartMarksTest, EachRowMarksItsFrontMostPartOnTheCar) {
    TestSupport::LevelRig level;
    level.Start();
    level.player->detailInventory->Add(level.player->CreateDetail(Parts::Block));
    const FrontStep steps[] = {
        {nullptr, nullptr, {-1, 3, 3, -1}},  // the body alone, in Cell_1_3 and Cell_2_3
        {"Tray/Viewport/Content/Wheel", "Grid/Cell_2_4", {-1, 3, 4, -1}},
        {"Grid/Cell_2_4", "Grid/Cell_3_3", {-1, 3, 3, 3}},
        {"Tray/Viewport/Content/Block", "Grid/Cell_0_0", {-1, 3, 3, 3}},
        {"Grid/Cell_0_0", "Grid/Cell_1_4", {-1, 4, 3, 3}},
    };
    auto* marks = level.Construct("Grid").GetComponent<New::Inventory::FrontPartMarks>();
    ASSERT_NE(marks, nullptr);
    for (const FrontStep& step : steps) {
        const std::string name = step.to ? step.to : "start";
        if (step.from) level.Drag(level.Construct(step.from), level.Construct(step.to));
        level.Frames(2);
        for (int row = 0; row < 4; ++row) {
            const int col = step.front[row];
            EXPECT_EQ(marks->FrontColumn(row), col) << name << " row " << row;
            Engine::Node& mark = level.Construct("FrontMarks/Row" + std::to_string(row));
            EXPECT_EQ(mark.ActiveInHierarchy(), col >= 0) << name << " row " << row;
            if (col < 0) continue;
            const glm::vec3 cell =
                level.Construct("Grid/Cell_" + std::to_string(row) + "_" + std::to_string(col))
                    .Position();
            EXPECT_NEAR(mark.Position().x, cell.x, 0.01f) << name << " row " << row;
            EXPECT_NEAR(mark.Position().y, cell.y, 0.01f) << name << " row " << row;
        }
    }
    // Drawn above every icon on the construction panel.
    Engine::Node& holder = level.Construct("FrontMarks");
    EXPECT_EQ(holder.SiblingIndex(), static_cast<int>(holder.Parent()->ChildCount()) - 1);
}

}  // namespace
