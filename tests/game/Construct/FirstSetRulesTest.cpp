/*
 * Opens the workshop scene for real and checks the rules for building, selling, driving and
 * damaging the car. Open loads the scene into a fresh runtime, logs the id of each game message
 * and looks up the car's and the screen's components; it must run before any other helper. Tests
 * then act through the screen, the tray, the car or the player and compare cells, shown models,
 * speed, money and message counts. A part is one record that ties together an icon, found in the
 * tray or on the grid, and a 3D model on the car. The grid and the car must agree on which parts
 * are attached.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Car/CarMove.h"
#include "Construct/ConstructController3d.h"
#include "Construct/ConstructControllerUI.h"
#include "Construct/Inventory.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Managament/SceneController.h"
#include "Core/Notify/GameMessages.h"
#include "Core/Notify/MessageService.h"
#include "Details/Detail3DView.h"
#include "Player/PlayerBase.h"
#include "UI/DetailGrid.h"
#include "UI/DetailIconView.h"
#include "engine/Physics/RigidBody.h"
#include "engine/UI/Button.h"
#include "engine/UI/TextLabel.h"
#include "support/Parts.h"
#include "support/TestRuntime.h"

namespace Parts = TestSupport::Parts;

using Construct::SidePoint;
using Core::Notify::MessageService;
using Core::Notify::StateGame;

namespace {

// The shipped workshop scene, with its kit or another start list, a few frames in.
class FirstSetRulesTest : public ::testing::Test {
protected:
    // Without a list the scene's own kit is used. A given list has to be in the shared data before
    // the first frames run, for by the end of Frames(3) the parts are made from it.
    void Open(const std::vector<int>* startList = nullptr) {
        runtime = TestSupport::MakeRuntime(data.Path());
        ASSERT_TRUE(runtime->Scenes().LoadNow(Core::Managament::SceneController::WorkshopScene));
        shared = Core::Managament::DataController(*runtime).GetData();
        ASSERT_NE(shared, nullptr);
        if (startList) shared->SetStartDetailsInventory(*startList);
        // Subscribed before the first frames, so Count also sees what the scene publishes while it
        // starts.
        watch = runtime->Broker().Receive<MessageService>().Subscribe(
            [this](const MessageService& m) { messages.push_back(m.ID()); });
        Frames(3);
        car = runtime->Scenes().Find("Car");
        construct = car->GetComponent<Construct::ConstructController3d>();
        move = car->GetComponent<Car::CarMove>();
        body = car->GetComponent<Engine::Physics::RigidBody>();
        player = car->GetComponent<Player::PlayerBase>();
        screen = runtime->Scenes()
                     .Find("Canvas/Construct")
                     ->GetComponent<Construct::ConstructControllerUI>();
        tray = screen->Tray();
        grid = screen->grid.Get();
    }
    // The handler writes to messages, which is declared after watch and so destroyed before it.
    // Ending the subscription here keeps a late message from reaching a dead vector.
    void TearDown() override { watch.End(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(0.02f);
    }
    int Count(StateGame id) const {
        int n = 0;
        for (StateGame m : messages) n += m == id ? 1 : 0;
        return n;
    }
    // The record of the n-th part of this kind, in creation order.
    Details::Detail* Part(Details::DetailData::DetailType type, int n = 0) {
        // The kind is tested before n-- runs, so only parts of this kind use up the count: n = 1
        // passes over the first wheel and returns the second. Null if there are too few.
        for (auto& record : construct->details)
            if (record->detailData && record->detailData->Detail_Type() == type && n-- == 0)
                return record.get();
        return nullptr;
    }
    void Place(Details::Detail* part, int row, int col) {
        // Takes the same route as a drop on the screen. A record's cell is its icon, not the grid
        // cell it lies in.
        screen->InsertToCell(&grid->CellAt(row, col)->GetNode(), part->cell.Get());
    }
    // A detached part keeps its icon on the grid while its model is hidden, so this tells attached
    // parts from merely placed ones.
    bool Shown(const Details::Detail* part) const { return part->detail3d->GetNode().ActiveSelf(); }

    // Declared first so that the folder outlives the runtime that was given its path.
    TestSupport::TempDir data;
    std::unique_ptr<Engine::Runtime> runtime;
    Core::Managament::Data* shared = nullptr;
    Engine::Reactive::ScopedSubscription watch;
    std::vector<StateGame> messages;
    // These pointers, like shared, are borrowed from the runtime. A second Open replaces the
    // runtime, so pointers kept from the first must not be used after it.
    Engine::Node* car = nullptr;
    Construct::ConstructController3d* construct = nullptr;
    Car::CarMove* move = nullptr;
    Engine::Physics::RigidBody* body = nullptr;
    Player::PlayerBase* player = nullptr;
    Construct::ConstructControllerUI* screen = nullptr;
    Construct::Inventory* tray = nullptr;
    UI::DetailGrid* grid = nullptr;
};

using Type = Details::DetailData::DetailType;

}  // namespace

TEST_F(FirstSetRulesTest, TheOppositePointOnARingAndLookUps) {
    Open();
    // The points run up 0, right 1, bottom 2, left 3, and the opposite one is half a ring on:
    // right gives 1 + 2 = 3, while bottom gives 2 + 2 = 4, which wraps to 0.
    const std::pair<SidePoint, int> cases[] = {
        {SidePoint::up, 2}, {SidePoint::right, 3}, {SidePoint::bottom, 0}, {SidePoint::left, 1}};
    for (auto [side, expected] : cases)
        EXPECT_EQ(construct->GetPointIndexForConnectDetail(side, 4), expected);
    // Both look-ups answer 0 for something unknown, so a caller cannot tell a miss from a true
    // first entry.
    EXPECT_EQ(construct->GetIndexDetail(999999), 0);        // the first catalogue entry
    EXPECT_EQ(construct->GetIndexDetail(Type::Plough), 0);  // no such record: the first
    EXPECT_EQ(construct->GetIndexDetail(Type::People), 0);  // the driver came first
}

TEST_F(FirstSetRulesTest, TheKitFillsTheTrayAndSeatsTheDriverInTheMiddleColumn) {
    const std::vector<int> list{101, 5, 6, 7, 8, 9, 10};
    Open(&list);
    // 101 is a body: made, not counted; 5 to 9 counted; 10 refused by a tray of 5.
    EXPECT_EQ(construct->details.size(), 6u);
    EXPECT_EQ(tray->CurrentItems.Value(), 5);
    EXPECT_EQ(runtime->Scenes()
                  .Find("Canvas/Construct/Tray/Header")
                  ->GetComponent<Engine::UI::TextLabel>()
                  ->Text(),
              "5/5");
    // No People part: the first record (101) is seated, in [2, 4] and [1, 4] of the 4 x 9 grid.
    UI::DetailIconView* seated = construct->details[0]->cell.Get();
    // One icon fills two cells of column 4, the middle of columns 0 to 8.
    EXPECT_EQ(grid->CellAt(2, 4)->detailView.Get(), seated);
    EXPECT_EQ(grid->CellAt(1, 4)->detailView.Get(), seated);
    EXPECT_TRUE(Shown(construct->details[0].get()));
    // The model stands at the position of cell [2, 4], which is the grid's origin.
    EXPECT_EQ(construct->details[0]->detail3d->GetNode().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(FirstSetRulesTest, TheGridLaysItsCellsOutAsTheVehicleGridDoes) {
    Open();
    // A cell's position is (0, 2 - row, col - 4), so row 3, column 8 gives (0, -1, 4). Rows run
    // downwards in y, columns forwards in z.
    EXPECT_EQ(grid->CellAt(0, 0)->position, glm::vec3(0, 2, -4));
    EXPECT_EQ(grid->CellAt(3, 8)->position, glm::vec3(0, -1, 4));
    // Children are made row by row, nine to a row, so child 9 opens the second row.
    UI::Cell* tenth = grid->GetNode().Child(9)->GetComponent<UI::Cell>();
    EXPECT_EQ(tenth->row, 1);
    EXPECT_EQ(tenth->col, 0);
}

TEST_F(FirstSetRulesTest, UsedColumnsMustBeSideBySide) {
    Open();
    UI::DetailIconView* icon = construct->details[0]->cell.Get();
    struct Case {
        std::vector<int> columns;
        bool expected;
    };
    const Case cases[] = {
        {{}, true}, {{0, 1, 3}, false}, {{1, 2}, true}, {{4}, true}, {{0, 8}, false}};
    for (const auto& c : cases) {
        // Every cell is emptied first, the driver's two included, or column 4 would count as used
        // in each case.
        for (auto& row : grid->items)
            for (auto& cell : row) cell->detailView.Reset();
        // Only whether a cell is filled matters to the check, so one icon can stand in several.
        // Columns 0, 1 and 3 fail for the gap at 2; an empty grid passes.
        for (int col : c.columns) grid->CellAt(0, col)->detailView = icon;
        EXPECT_EQ(screen->CheckAllColumn(), c.expected) << c.columns.size();
    }
}

TEST_F(FirstSetRulesTest, BothFacingSidesMustBeSetForAPartToAttach) {
    Open();
    // Neighbour above with `bottom` only (a hydrant), placed part with `up` (a ramp) or not (a
    // wheel).
    struct Case {
        int neighbour, placed;
        bool attaches;
    };
    const Case cases[] = {{Parts::Hydrant, Parts::Ramp, true},
                          {Parts::Hydrant, Parts::Wheel, false},
                          {Parts::Ramp, Parts::Hydrant, false},
                          {Parts::Block, Parts::Ramp, true}};
    for (const auto& c : cases) {
        Details::Detail* above = construct->CreateDetail(nullptr, c.neighbour, nullptr);
        Details::Detail* part = construct->CreateDetail(nullptr, c.placed, nullptr);
        auto* icon = runtime->CreateNode("Icon")->AddComponent<UI::DetailIconView>();
        icon->SetDetail(above);
        grid->CellAt(0, 1)->detailView = icon;
        // Cell [1, 1] is far from the driver in column 4, so the part above is its only neighbour
        // and alone decides the result.
        EXPECT_EQ(screen->TryToSet(grid->CellAt(1, 1), part), c.attaches)
            << c.neighbour << " over " << c.placed;
        grid->CellAt(0, 1)->detailView.Reset();
    }
}

TEST_F(FirstSetRulesTest, DoneFollowsTheCheckAndGoesQuietOnceTheRunStarts) {
    Open();
    Details::Detail* jet = Part(Type::JetEngine);
    // Cell [2, 5] touches the driver's [2, 4], so it is the missing side, not the distance, that
    // detaches the jet.
    Place(jet, 2, 5);  // offers no side: detached
    EXPECT_EQ(Count(StateGame::UNDONE), 1);
    EXPECT_FALSE(Shown(jet));
    EXPECT_TRUE(jet->cell->InfoShown());
    auto* done =
        runtime->Scenes().Find("Canvas/Construct/DoneButton")->GetComponent<Engine::UI::Button>();
    // The button refuses clicks for as long as the check fails.
    EXPECT_FALSE(done->Click());

    Details::Detail* block = Part(Type::Block);
    // The detached jet goes first, leaving the driver and the block as the only parts on the grid.
    screen->SellDetail(jet->cell.Get());
    Place(block, 3, 4);  // under the driver, which offers every side
    EXPECT_EQ(Count(StateGame::DONE), 1);
    EXPECT_TRUE(Shown(block));
    // Row 3, column 4 gives (0, 2 - 3, 4 - 4).
    EXPECT_EQ(block->detail3d->GetNode().LocalPosition(), glm::vec3(0, -1, 0));
    EXPECT_FLOAT_EQ(move->Speed(), 2.0f);  // the driver; the block adds nothing

    ASSERT_TRUE(done->Click());
    EXPECT_EQ(Count(StateGame::RUN), 1);
    EXPECT_FALSE(done->GetNode().ActiveSelf());
    // Taken after RUN is out, so that only messages caused by the two placings could change the
    // size.
    const size_t before = messages.size();
    Place(Part(Type::Wheel), 3, 3);
    // Nothing touches [0, 0], so before the start this would have published UNDONE.
    Place(Part(Type::Wheel, 1), 0, 0);
    EXPECT_EQ(messages.size(), before);    // neither DONE nor UNDONE after the start
    EXPECT_FLOAT_EQ(move->Speed(), 4.0f);  // the attached wheel counts, the lone one not
}

TEST_F(FirstSetRulesTest, ASaleKeepsTheLastPartAndPaysForTheOthers) {
    const std::vector<int> one{250};
    Open(&one);
    ASSERT_EQ(tray->CurrentItems.Value(), 1);
    // The only part left cannot be sold: no SELL message goes out and no money comes in.
    tray->Sell(construct->details[0]->cell.Get());
    EXPECT_EQ(Count(StateGame::SELL), 0);
    EXPECT_EQ(shared->LevelManager().Money.Value(), 0);

    // The first subscription must end before Open replaces the runtime it belongs to. The log is
    // emptied too, so that the counts below start from zero.
    TearDown();
    messages.clear();
    Open();
    Details::Detail* wheel = Part(Type::Wheel);
    screen->SellDetail(wheel->cell.Get());
    EXPECT_EQ(Count(StateGame::SELL), 1);
    EXPECT_EQ(shared->LevelManager().Money.Value(), 10);
    EXPECT_EQ(tray->CurrentItems.Value(), 4);
    Frames(1);
    // The record can still be read after the sale; once a frame has passed, its links to icon and
    // model are empty.
    EXPECT_FALSE(wheel->cell);
    EXPECT_FALSE(wheel->detail3d);
}

TEST_F(FirstSetRulesTest, TheCarDrivesOnceAndClampsItsClimbAndItsSpin) {
    Open();
    construct->Done();
    construct->Done();  // a second Done while running changes nothing
    EXPECT_EQ(Count(StateGame::RUN), 1);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(construct->IsRunning());

    body->SetVelocity({0, 6, 0});
    Frames(1);
    EXPECT_LT(body->Velocity().y, 1.0f);  // cut to 0 in the drive step, then gravity

    // The shipped car may not turn; freed, it spins at 4.5 radians per second.
    body->SetFreezeRotation({false, false, false});
    body->SetVelocity({0, 0, 3});
    body->SetAngularVelocity({0, 4.5f, 0});
    Frames(1);
    EXPECT_LT(body->Velocity().z, 1.0f);  // stopped, then one drive step towards 2

    // 5 is a value that no count of parts gives here, so the 2 below proves a fresh count. The
    // call names no part and still recounts.
    move->SetSpeed(5.0f);
    construct->SetEnableOrDisable(nullptr, false);
    EXPECT_FLOAT_EQ(move->Speed(), 2.0f);  // recounted: the driver alone

    shared->LevelManager().IsWin = true;
    Core::Notify::GameMessages::Publish(*runtime, StateGame::STOP_GAME);
    EXPECT_FALSE(construct->IsRunning());
    EXPECT_FALSE(move->canMove);
    // Unlike the second Done above, this one comes after the stop, so RUN goes out again while the
    // car stays put.
    construct->Done();  // publishes RUN again, adds no drive of its own
    EXPECT_EQ(Count(StateGame::RUN), 2);
    EXPECT_FALSE(construct->IsRunning());
}

TEST_F(FirstSetRulesTest, ThePlayersDamageRules) {
    Open();
    Details::Detail* wheel = Part(Type::Wheel);
    Details::Detail* block = Part(Type::Block);
    // Only the driver is shown, and it is held: nothing to lose.
    player->SetDamage();
    EXPECT_EQ(tray->CurrentItems.Value(), 5);
    // True means that no shown part counters the obstacle.
    EXPECT_TRUE(player->SetDamage(Details::ObstacleType::Sand));

    Place(block, 3, 4);
    Place(wheel, 3, 3);
    EXPECT_FALSE(player->SetDamage(Details::ObstacleType::Sand));  // the wheel counters sand
    player->SetDamage();  // the block was made after the wheel
    EXPECT_FALSE(Shown(block));
    EXPECT_FALSE(block->cell->GetNode().ActiveSelf());
    EXPECT_FALSE(grid->CellAt(3, 4)->detailView);
    // One less than 5: only the plain hit cost a part, and the two questions about sand cost none.
    EXPECT_EQ(tray->CurrentItems.Value(), 4);
    EXPECT_TRUE(runtime->Scenes().Find("Car/Fx")->ActiveSelf());
    // Naming a model removes that very part, whatever the order the parts were made in.
    player->SetDamage(wheel->detail3d.Get());
    EXPECT_TRUE(player->SetDamage(Details::ObstacleType::Sand));  // its wheel is hidden now

    auto* stranger = runtime->CreateNode("Stranger")->AddComponent<Details::Detail3DView>();
    // A model that belongs to no part of the car neither kills the driver nor stops the game.
    player->SetDamage(stranger);
    EXPECT_FALSE(player->IsDie());
    EXPECT_EQ(Count(StateGame::STOP_GAME), 0);

    // Set to true first, so that the loss can be seen to clear it.
    shared->LevelManager().IsWin = true;
    // A plain hit spares the driver, but a hit on the driver's own model ends the game.
    player->SetDamage(Part(Type::People)->detail3d.Get());
    EXPECT_TRUE(player->IsDie());
    EXPECT_FALSE(shared->LevelManager().IsWin);
    EXPECT_EQ(Count(StateGame::STOP_GAME), 1);
    EXPECT_FALSE(screen->GetNode().ActiveSelf());
}

TEST_F(FirstSetRulesTest, AShownModelGrowsIn) {
    Open();
    Details::Detail* block = Part(Type::Block);
    Place(block, 3, 4);
    Engine::Node& model = block->detail3d->GetNode();
    // Read before any frame runs, while the model is still near the start of its growth.
    EXPECT_LT(model.LocalScale().x, 0.5f);
    Frames(20);  // 0.4 s, past the 0.25 s grow-in
    EXPECT_FLOAT_EQ(model.LocalScale().x, 1.0f);
}

TEST_F(FirstSetRulesTest, TheTrayBuysItsNextLevelFromTheSharedTable) {
    Open();
    auto* price = runtime->Scenes()
                      .Find("Canvas/Construct/Tray/BuyButton/Price")
                      ->GetComponent<Engine::UI::TextLabel>();
    auto* header = runtime->Scenes()
                       .Find("Canvas/Construct/Tray/Header")
                       ->GetComponent<Engine::UI::TextLabel>();
    EXPECT_EQ(price->Text(), "150");
    // With no money the purchase is refused: the log says so and the limit stays at 5.
    tray->Upgrade();
    EXPECT_EQ(runtime->GetLog().Count("Need more coins"), 1);
    EXPECT_EQ(tray->MaxItems(), 5);
    // Exactly the price, which is enough and leaves 150 - 150 = 0.
    shared->LevelManager().Money = 150;
    runtime->Scenes()
        .Find("Canvas/Construct/Tray/BuyButton")
        ->GetComponent<Engine::UI::Button>()
        ->Click();
    EXPECT_EQ(runtime->GetLog().Count("Upgrade is sucessfull"), 1);
    EXPECT_EQ(shared->LevelManager().Money.Value(), 0);
    EXPECT_EQ(shared->LevelManager().InventoryLevel, 1);
    EXPECT_EQ(tray->MaxItems(), 8);
    EXPECT_EQ(header->Text(), "4/8");  // the driver sits on the grid, not in the tray
    // The label already shows the price of the level after the one just bought.
    EXPECT_EQ(price->Text(), "250");
}
