/*
 * Drives parts between the tray, the grid and the sell area with queued pointer events, then
 * checks both inventories, the icons and the speed. The fixture starts a level and keeps plain
 * pointers to its grid, its tray and the starter wheel. Tests that look at the middle of a gesture
 * call Press, MoveTo and Release in that order, each of which runs one frame; the others use the
 * rig's Drag and check only the outcome. Cells are addressed row first, then column.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Inventory/Shop.h"
#include "UI/MoveAndDrop.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layout.h"
#include "engine/UI/RectTransform.h"
#include "support/LevelRig.h"
#include "support/Parts.h"

namespace Parts = TestSupport::Parts;

using New::Detail::Detail;

namespace {

// The first level after START: the body in the grid, the starter wheel (200) in the tray.
class MoveAndDropTest : public ::testing::Test {
protected:
    // The size is asserted before the first item is read. A fatal failure here also keeps the test
    // body from running, so no test sees a null wheel.
    void SetUp() override {
        level.Start();
        grid = level.player->gridInventory.Get();
        tray = level.player->detailInventory.Get();
        ASSERT_EQ(tray->items.size(), 1u);
        wheel = tray->items[0].Get();
    }
    Engine::Input::Pointer& Pointer() {
        return *level.runtime->GetSystem<Engine::Input::Pointer>();
    }
    // Only the node's centre is queued, not the node, so what gets hit depends on the screen
    // position. The frame run here lets the event take effect before the caller's next check.
    void Press(const Engine::Node& node) {
        Pointer().QueuePress(level.Center(node));
        level.Frames(1);
    }
    void MoveTo(const Engine::Node& node) {
        Pointer().QueueMove(level.Center(node));
        level.Frames(1);
    }
    void Release(const Engine::Node& node) {
        Pointer().QueueRelease(level.Center(node));
        level.Frames(1);
    }
    Engine::Node& Cell(int r, int c) {
        return level.Construct("Grid/Cell_" + std::to_string(r) + "_" + std::to_string(c));
    }
    Engine::Node& Icon(Detail* part) { return part->Detail2D->GetNode(); }
    // Null means the cell is empty. The cell itself must exist, since the result of CellAt is
    // dereferenced unchecked.
    Detail* At(int r, int c) { return grid->CellAt(r, c)->detail.Get(); }
    UI::MoveAndDrop& Handler(Detail* part) { return *Icon(part).GetComponent<UI::MoveAndDrop>(); }

    TestSupport::LevelRig level;
    New::Inventory::GridInventory* grid = nullptr;
    New::Inventory::DetailInventory* tray = nullptr;
    // Not owned. It is taken once at the start and goes on naming the same part while that part
    // moves between the tray and the grid.
    Detail* wheel = nullptr;
};

TEST_F(MoveAndDropTest, TheContentPutsCellsTrayAndSellAreaOnTheirLayers) {
    EXPECT_EQ(Cell(0, 0).Layer(), 7);
    EXPECT_EQ(Cell(3, 6).Layer(), 7);
    EXPECT_EQ(level.Construct("Tray").Layer(), 8);
    EXPECT_EQ(level.Construct("Sell").Layer(), 9);
}

TEST_F(MoveAndDropTest, APartIsPlacedInEveryEmptyCellItCrosses) {
    Press(Icon(wheel));
    const std::pair<int, int> path[] = {{3, 0}, {3, 1}, {3, 2}};
    for (auto [r, c] : path) {
        MoveTo(Cell(r, c));
        EXPECT_EQ(At(r, c), wheel) << r << "," << c;
        // The whole path lies in row 3, so comparing columns is enough to pick out the other
        // cells. Once the wheel reaches (3, 1), for instance, (3, 0) must be empty again: the part
        // moves and leaves no copy behind.
        for (auto [r2, c2] : path) {
            if (c2 != c) {
                EXPECT_EQ(At(r2, c2), nullptr);
            }
        }
    }
    Release(Cell(3, 2));
    EXPECT_EQ(At(3, 2), wheel);
    EXPECT_TRUE(tray->items.empty());
    // The handler keeps the cell of the last placement, here row 3 and column 2, even after the
    // release.
    EXPECT_EQ(Handler(wheel).LastRow(), 3);
    EXPECT_EQ(Handler(wheel).LastColumn(), 2);
}

TEST_F(MoveAndDropTest, UnderTheBodyTheWheelAttachesAndAddsItsSpeed) {
    // Read before the drag, so the check rests on the difference the wheel makes and not on the
    // level's own speed.
    const float before = level.Speed();
    level.Drag(Icon(wheel), Cell(3, 3));
    ASSERT_EQ(At(3, 3), wheel);
    EXPECT_TRUE(wheel->Detail3D->GetNode().ActiveInHierarchy());
    EXPECT_FALSE(wheel->Detail2D->Info()->Enabled());
    EXPECT_FLOAT_EQ(level.Speed(), before + wheel->DetailData->Speed());
    EXPECT_EQ(wheel->Detail2D->View()->Sprite(), wheel->DetailData->Sprite2d());
}

TEST_F(MoveAndDropTest, BackToTheTrayTheCellEmptiesAndTheSpeedFalls) {
    const float before = level.Speed();
    level.Drag(Icon(wheel), Cell(3, 3));
    level.Drag(Icon(wheel), level.Construct("Tray/Viewport"));
    EXPECT_EQ(At(3, 3), nullptr);
    ASSERT_EQ(tray->items.size(), 1u);
    EXPECT_EQ(tray->items[0].Get(), wheel);
    EXPECT_FALSE(wheel->Detail3D->GetNode().ActiveInHierarchy());
    // The icon's picture tells where the part is: Sprite3d in the tray, Sprite2d once it is
    // attached on the grid.
    EXPECT_EQ(wheel->Detail2D->View()->Sprite(), wheel->DetailData->Sprite3d());
    EXPECT_EQ(Icon(wheel).Parent(), &level.TrayContent());
    EXPECT_FLOAT_EQ(level.Speed(), before);
}

TEST_F(MoveAndDropTest, ATrayPartDroppedOnTheTrayStaysThere) {
    // The header lies outside the viewport but still counts as the tray. The part must be listed
    // once, neither lost nor added a second time.
    level.Drag(Icon(wheel), level.Construct("Tray/Header"));
    ASSERT_EQ(tray->items.size(), 1u);
    EXPECT_EQ(tray->items[0].Get(), wheel);
    EXPECT_TRUE(wheel->Detail2D->View()->Enabled());
}

TEST_F(MoveAndDropTest, ReleasedOverTheSellAreaThePartIsSold) {
    level.level().Money = 100;
    Engine::Node& sell = level.Construct("Sell");
    Press(Icon(wheel));
    // Going by way of an empty cell puts the part in the grid first, so the sale has to clear a
    // cell as well as the tray.
    MoveTo(Cell(0, 6));
    MoveTo(sell);
    EXPECT_TRUE(sell.GetComponent<New::Inventory::Shop>()->IsActive());
    Release(sell);
    EXPECT_EQ(level.level().Money.Value(), 100 + wheel->DetailData->Price());
    EXPECT_TRUE(tray->items.empty());
    for (int r = 0; r < grid->Rows(); ++r) {
        for (int c = 0; c < grid->Columns(); ++c) EXPECT_NE(At(r, c), wheel);
    }
    EXPECT_FALSE(sell.GetComponent<New::Inventory::Shop>()->IsActive());
    // The sale itself is over at the release, but the icon takes time to disappear, so its view is
    // checked only after half a second.
    level.Seconds(0.5);
    EXPECT_FALSE(wheel->Detail2D->View()->Enabled());  // shrunk away
}

TEST_F(MoveAndDropTest, TheBodyDoesNotMove) {
    Detail* body = At(2, 3);
    // The position is compared exactly afterwards: the refused drag must not leave the icon even
    // slightly displaced.
    const glm::vec3 at = Icon(body).Position();
    level.Drag(Icon(body), Cell(0, 0));
    EXPECT_EQ(At(2, 3), body);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_EQ(Icon(body).Position(), at);
}

TEST_F(MoveAndDropTest, AnOccupiedCellIsPassedOver) {
    Detail* drill = level.player->CreateDetail(Parts::Drill);
    grid->Add(3, 3, drill, 0.0f, false);
    Press(Icon(wheel));
    MoveTo(Cell(3, 3));
    EXPECT_EQ(At(3, 3), drill);
    // The drill went straight into the grid, so the one item counted here is the wheel, which has
    // not left the tray while over the taken cell.
    EXPECT_EQ(tray->items.size(), 1u);
    Release(Cell(3, 3));
    EXPECT_EQ(At(3, 3), drill);
}

TEST_F(MoveAndDropTest, AFullTraySendsThePartBackToItsCell) {
    level.Drag(Icon(wheel), Cell(3, 3));
    // The wheel has left for the grid, so these five parts alone fill the tray.
    for (int id : {Parts::Simple, Parts::People, Parts::Massive, Parts::Block, Parts::Shotgun})
        tray->Add(level.player->CreateDetail(id));
    ASSERT_FALSE(tray->CanAdd());
    level.Drag(Icon(wheel), level.Construct("Tray/Viewport"));
    EXPECT_EQ(At(3, 3), wheel);
    EXPECT_TRUE(wheel->Detail3D->GetNode().ActiveInHierarchy());  // attached again
    // Still five: the returning wheel was not squeezed in, nor did it push another part out.
    EXPECT_EQ(tray->items.size(), 5u);
}

TEST_F(MoveAndDropTest, ARestoredPartGoesBackToItsOwnCellNotTheCornerCell) {
    // Never dragged before, so its handler has recorded no cell (0, 0), which is taken.
    Detail* corner = level.player->CreateDetail(Parts::Simple);
    grid->Add(0, 0, corner, 0.0f, true);
    Detail* restored = level.player->CreateDetail(Parts::Drill);
    grid->Add(3, 3, restored, 0.0f, true);
    // The starter wheel is still in the tray here, so four more parts are enough to reach the
    // limit of five.
    for (int id : {Parts::Simple, Parts::People, Parts::Massive, Parts::Block})
        tray->Add(level.player->CreateDetail(id));
    ASSERT_FALSE(tray->CanAdd());
    level.Drag(Icon(restored), level.Construct("Tray/Viewport"));
    EXPECT_EQ(At(3, 3), restored);
    EXPECT_EQ(At(0, 0), corner);
}

}  // namespace

namespace {

// Eight parts overflow the strip: a drag on its empty space scrolls, a drag on an icon moves
// the part and leaves the strip where it was.
TEST_F(MoveAndDropTest, TheStripScrollsFromItsEmptySpaceAndPartsMoveFromTheirIcons) {
    level.level().Money = 150;
    tray->Upgrade();
    // Seven parts and the starter wheel make eight, more than the five that fill the tray before
    // its upgrade.
    for (int id : {Parts::Simple, Parts::People, Parts::Massive, Parts::Block, Parts::Shotgun,
                   Parts::Hydrant, Parts::Drill})
        tray->Add(level.player->CreateDetail(id));
    ASSERT_EQ(tray->items.size(), 8u);
    // Gives the layout time to take in the new icons before any rectangle is read from it.
    level.Frames(2);
    auto* content = Engine::UI::RectTransform::Of(level.TrayContent());
    Engine::Node& viewport = level.Construct("Tray/Viewport");
    // Just inside the strip's top edge, above the icons.
    const glm::vec2 corners[2] = {Engine::UI::Layout::ScreenCorners(viewport)[0],
                                  Engine::UI::Layout::ScreenCorners(viewport)[2]};
    const float y = corners[0].y + 3.0f;
    // The drag runs from near the right edge to near the left one, which pulls the content left
    // and makes its x negative.
    level.Drag({corners[1].x - 20.0f, y}, {corners[0].x + 40.0f, y});
    EXPECT_LT(content->AnchoredPosition().x, -100.0f);
    EXPECT_EQ(tray->items.size(), 8u);

    const float scrolled = content->AnchoredPosition().x;
    Detail* last = tray->items.back().Get();
    level.Drag(Icon(last), Cell(3, 3));
    EXPECT_EQ(At(3, 3), last);
    // The drag did not scroll; the strip, one part shorter now, is only held in range.
    const float room = Engine::UI::Layout::LocalRectOf(viewport).size.x - content->SizeDelta().x;
    // The lowest x allowed is the viewport's width less the content's. With a viewport of 400 and
    // content of 700 that is -300: a strip at -350 is pulled back to -300, one at -200 stays.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, std::max(scrolled, room));
}

}  // namespace

namespace {

// A part an obstacle takes while the player holds it is gone: letting go on a cell does not
// bring it back.
TEST_F(MoveAndDropTest, APartLostWhileHeldStaysLost) {
    level.Drag(Icon(wheel), Cell(3, 3));
    // Read with the wheel attached, so the last check shows that its share of the speed is gone
    // too.
    const float built = level.Speed();
    Press(Icon(wheel));
    MoveTo(Cell(3, 2));
    ASSERT_EQ(At(3, 2), wheel);
    level.player->SetDamage();  // a strike takes the first removable part: the wheel
    ASSERT_EQ(At(3, 2), nullptr);
    // The gesture carries on after the loss. Moving over an empty cell would normally place the
    // held part, so both this move and the release must do nothing.
    MoveTo(Cell(3, 4));
    Release(Cell(3, 4));
    EXPECT_EQ(At(3, 4), nullptr);
    EXPECT_TRUE(tray->items.empty());
    EXPECT_LT(level.Speed(), built);
}

// The window turned to landscape: the grid is laid out in the middle and every icon on the
// grid follows its cell.
TEST_F(MoveAndDropTest, IconsStayOnTheirCellsWhenTheWindowChangesShape) {
    level.Drag(Icon(wheel), Cell(3, 3));
    Detail* body = At(1, 3);
    ASSERT_NE(body, nullptr);
    // The body's icon does not have to sit at a cell's centre, so its offset from cell (2, 3) is
    // recorded and compared after the resize.
    const glm::vec2 bodyOffset = level.Center(Icon(body)) - level.Center(Cell(2, 3));
    const float portraitX = level.Center(Cell(0, 3)).x;  // on the 540x960 screen
    level.runtime->GetScreen().width = 1000;
    level.runtime->GetScreen().height = 600;
    // The cells have to be laid out anew and the icons have to catch up before positions are read.
    level.Frames(3);
    const glm::vec2 wheelAt = level.Center(Icon(wheel)), cellAt = level.Center(Cell(3, 3));
    EXPECT_NEAR(wheelAt.x, cellAt.x, 1.0f);
    EXPECT_NEAR(wheelAt.y, cellAt.y, 1.0f);
    const glm::vec2 bodyNow = level.Center(Icon(body)) - level.Center(Cell(2, 3));
    EXPECT_NEAR(bodyNow.x, bodyOffset.x, 1.0f);  // the body's lift is in screen pixels
    EXPECT_NEAR(bodyNow.y, bodyOffset.y, 1.0f);
    // Height is the tighter limit, giving a scale of 0.625. The old centre, 270, maps to the new
    // one, 500, so a cell at x = 350 would land at 500 + 80 * 0.625 = 550.
    const float shrink = 600.0f / 960.0f;
    // The portrait layout, centred in the window with bars beside it.
    EXPECT_NEAR(level.Center(Cell(0, 3)).x, 500.0f + (portraitX - 270.0f) * shrink, 1.0f);
}

}  // namespace

namespace {

TEST_F(MoveAndDropTest, WhileAPartIsDraggedTheCellsWhereItWouldAttachLightUp) {
    auto colour = [&](int r, int c) {
        return Cell(r, c).GetComponent<Engine::UI::Image>()->Color();
    };
    // One cell's resting colour serves for all three compared below, so the test relies on the
    // cells sharing it.
    const glm::vec4 own = colour(3, 3);
    Press(Icon(wheel));
    MoveTo(Cell(0, 0));
    EXPECT_NE(colour(3, 3), own) << "under the body it attaches";
    EXPECT_EQ(colour(0, 0), own) << "nothing beside it to attach to";
    EXPECT_EQ(colour(3, 0), own);
    Release(Cell(0, 0));
    // The highlight must end with the drag, on the cell that was lit as well as on those that were
    // not.
    for (auto [r, c] : {std::pair{3, 3}, {0, 0}, {3, 0}}) EXPECT_EQ(colour(r, c), own);
}

}  // namespace
