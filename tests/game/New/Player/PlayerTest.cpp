/*
 * Plays the player through a whole level rig: filling a new game, showing and loading a saved
 * build, starting and stopping the run, and taking damage. Messages go in through the broker or a
 * tap on a button, time is moved on by frames or seconds, and the results are read from the grid,
 * the tray and the scene. The damage tests share a fixture with a drill and a wheel attached to
 * the body. The save tests write settings with one runtime, close it, and start a level on the
 * same directory.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Core/Notify/GameMessages.h"
#include "Core/Notify/MessageService.h"
#include "Core/VisualOnly.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Detail/LossMark.h"
#include "New/Detail/PartFlight.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/TextLabel.h"
#include "support/LevelRig.h"
#include "support/Parts.h"
#include "support/TestRuntime.h"

namespace Parts = TestSupport::Parts;

using Details::ObstacleType;
using New::Detail::Detail;
using TestSupport::LevelRig;

namespace {

// The cells of the grid that hold a part, with the part's id.
std::set<std::pair<std::pair<int, int>, int>> Occupied(const New::Inventory::GridInventory& grid) {
    // The body fills two cells and so gives two entries; the size of the set is a number of cells,
    // not of parts.
    std::set<std::pair<std::pair<int, int>, int>> out;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Columns(); ++c)
            if (auto* cell = grid.CellAt(r, c); cell && cell->detail)
                out.insert({{r, c}, cell->detail->DetailData->ID()});
    return out;
}

Engine::Reactive::ScopedSubscription CountStopGame(Engine::Runtime& runtime, int& counter) {
    // The counter is captured by reference, so it must outlive the returned subscription, which
    // the caller holds for as long as it wants to count.
    return runtime.Broker().Receive<Core::Notify::MessageService>().Subscribe(
        [&counter](const auto& m) {
            if (m.ID() == Core::Notify::StateGame::STOP_GAME) ++counter;
        });
}

Engine::Node* FindRoot(Engine::Runtime& runtime, const std::string& name) {
    // A root already marked for destruction counts as gone, even if it is still in the scene's
    // list.
    for (const auto& root : runtime.Scenes().ActiveScene().Roots())
        if (root->Name() == name && !root->IsDestroyPending()) return root.get();
    return nullptr;
}

// How many components of type T the subtree holds.
template <class T>
size_t CountUnder(const Engine::Node& node) {
    // The node's own components are counted first, then those of each child, down to the leaves.
    size_t n = node.GetComponents<T>().size();
    for (const auto& child : node.Children()) n += CountUnder<T>(*child);
    return n;
}

}  // namespace

TEST(PlayerTest, ANewGameFillsHalfASecondAfterStart) {
    LevelRig level;
    auto& grid = *level.player->gridInventory;
    auto& tray = *level.player->detailInventory;
    Core::Notify::GameMessages::Publish(*level.runtime, Core::Notify::StateGame::START_GAME);
    // The checks stand on both sides of the half second: nothing at 0.45, everything at 0.55.
    level.Seconds(0.45);
    EXPECT_TRUE(Occupied(grid).empty());
    EXPECT_TRUE(tray.items.empty());
    level.Seconds(0.1);
    using Cells = std::set<std::pair<std::pair<int, int>, int>>;
    // The body, id 100, holds both centre cells, [1, 3] and [2, 3].
    EXPECT_EQ(Occupied(grid), (Cells{{{1, 3}, 100}, {{2, 3}, 100}}));
    ASSERT_EQ(tray.items.size(), 1u);
    EXPECT_EQ(tray.items[0]->DetailData->ID(), Parts::Wheel);
    EXPECT_EQ(level.Construct("Tray/Header").GetComponent<Engine::UI::TextLabel>()->Text(), "1/5");
    // A second START_GAME builds no second body and no second set of parts.
    Core::Notify::GameMessages::Publish(*level.runtime, Core::Notify::StateGame::START_GAME);
    // Longer than the half-second delay, so a second filling would have happened by now.
    level.Seconds(0.6);
    EXPECT_EQ(Occupied(grid).size(), 2u);
    EXPECT_EQ(tray.items.size(), 1u);
}

// Before START the vehicle is off; the main screen shows a look-only copy of the saved build
// on the car's spot, and the real parts take its place when they are made.
TEST(PlayerTest, TheSavedBuildStandsOnTheCarBeforeStart) {
    TestSupport::TempDir dir;
    {
        // This runtime writes the save and is destroyed at the end of the block, before the level
        // opens the same directory.
        auto runtime = TestSupport::MakeRuntime(dir.Path());
        // The arrays are read side by side: part 200 unturned at [3, 3], and part 208 turned by
        // -270 at [1, 4].
        runtime->Settings().SetString(
            "gridInventory", R"({"items":[200,208],"angles":[0,-270],"rows":[3,1],"cols":[3,4]})");
        runtime->Settings().SetInt("Level", 1);
    }
    LevelRig level(dir.Path());
    level.Frames(2);
    ASSERT_FALSE(level.player->carTransform->ActiveInHierarchy());
    Engine::Node* preview = FindRoot(*level.runtime, "CarPreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->GetComponent<Core::VisualOnly>(), nullptr);
    EXPECT_TRUE(preview->ActiveInHierarchy());
    // The preview must have no colliders, or it could get in the way of the car whose spot it
    // shares.
    EXPECT_EQ(CountUnder<Engine::Physics::BoxCollider>(*preview), 0u);
    EXPECT_NEAR(glm::length(preview->Position() - level.player->carTransform->Position()), 0.0f,
                1e-4f);
    Engine::Node* parts = preview->Find("Details");
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->ChildCount(), 3u);  // the body, the wheel, the drill
    // Names and positions are copied out now, because the preview is gone once the level has
    // started.
    std::vector<std::pair<std::string, glm::vec3>> shown;
    for (const auto& part : parts->Children())
        shown.push_back({part->Name(), part->LocalPosition()});
    level.Start();
    EXPECT_EQ(FindRoot(*level.runtime, "CarPreview"), nullptr);
    std::vector<std::pair<std::string, glm::vec3>> built;
    // Switched-off models are left out, so the list holds what can be seen on the car. Both lists
    // are vectors, so the order of the parts has to match as well.
    for (const auto& part : level.player->carTransform->Find("Details")->Children())
        if (part->ActiveSelf()) built.push_back({part->Name(), part->LocalPosition()});
    EXPECT_EQ(shown, built);
}

TEST(PlayerTest, DoneStartsTheRun) {
    LevelRig level;
    level.Start();
    int runs = 0;
    auto counting = level.runtime->Broker().Receive<Core::Notify::MessageService>().Subscribe(
        [&runs](const auto& m) {
            if (m.ID() == Core::Notify::StateGame::RUN) ++runs;
        });
    Engine::Node& done = level.Construct("DoneButton");
    auto* body = level.player->carTransform->GetComponent<Engine::Physics::RigidBody>();
    // The car is held still while it is being built; the tap on the button releases it to the
    // physics.
    EXPECT_TRUE(body->IsKinematic());
    level.Tap(done);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(done.ActiveSelf());
    EXPECT_FALSE(body->IsKinematic());
    // The position is taken after the tap, so the gain of more than 1 unit in one second comes
    // from the run itself.
    const float z = level.player->carTransform->Position().z;
    level.Seconds(1.0);
    EXPECT_GT(level.player->carTransform->Position().z, z + 1.0f);
}

TEST(PlayerTest, StopGameSwitchesTheCanvasOff) {
    LevelRig level;
    level.Start();
    Core::Notify::GameMessages::Publish(*level.runtime, Core::Notify::StateGame::STOP_GAME);
    EXPECT_FALSE(
        level.player->GetNode().Find("Canvas")->GetComponent<Engine::UI::Canvas>()->Enabled());
}

// Damage: a drill (counters rocks) under the body and a wheel (counters sand) beside it.
class PlayerDamageTest : public ::testing::Test {
protected:
    void SetUp() override {
        level.Start();
        grid = level.player->gridInventory.Get();
        // [2, 3] is the lower of the body's two cells; the drill goes below it and the wheel to
        // its left.
        body = grid->CellAt(2, 3)->detail.Get();
        drill = level.player->CreateDetail(Parts::Drill);
        grid->Add(3, 3, drill, 0.0f, false);
        wheel = level.player->CreateDetail(Parts::Wheel);
        grid->Add(2, 2, wheel, 0.0f, false);
        // An active model means that the part passed the attachment check. The damage tests rely
        // on both parts being attached, so the fixture stops here if one is not.
        ASSERT_TRUE(drill->Detail3D->GetNode().ActiveInHierarchy());
        ASSERT_TRUE(wheel->Detail3D->GetNode().ActiveInHierarchy());
    }
    LevelRig level;
    New::Inventory::GridInventory* grid = nullptr;
    Detail* body = nullptr;
    Detail* drill = nullptr;
    Detail* wheel = nullptr;
};

TEST_F(PlayerDamageTest, APartThatCountersTheObstacleKeepsTheCarWhole) {
    EXPECT_FALSE(level.player->SetDamage(drill->Detail3D.Get(), ObstacleType::Rock));
    // Two cells for the body, one for the drill and one for the wheel.
    EXPECT_EQ(Occupied(*grid).size(), 4u);
}

TEST_F(PlayerDamageTest, AHitOnTheBodyCostsTheFirstOtherPartInRowOrder) {
    // Read before the hit, to compare with where the effect appears afterwards.
    const glm::vec3 at = wheel->Detail3D->GetNode().Position();
    // The drill on the grid counters rocks but does not help here: with a model given, it is the
    // part that was hit that has to counter the obstacle.
    EXPECT_TRUE(level.player->SetDamage(body->Detail3D.Get(), ObstacleType::Rock));
    // [2, 2] comes before [3, 3]: the wheel goes.
    EXPECT_EQ(grid->CellAt(2, 2)->detail.Get(), nullptr);
    EXPECT_EQ(grid->CellAt(3, 3)->detail.Get(), drill);
    EXPECT_FALSE(wheel->Detail3D->GetNode().ActiveInHierarchy());
    Engine::Node* fx = level.player->carTransform->Find("Fx");
    EXPECT_TRUE(fx->ActiveSelf());
    EXPECT_NEAR(glm::length(fx->Position() - at), 0.0f, 1e-4f);
    // The icon flashes red on its cell for a moment, then shrinks away.
    ASSERT_NE(wheel->Detail2D->GetNode().GetComponent<New::Detail::LossMark>(), nullptr);
    const glm::vec4 red = wheel->Detail2D->View()->Color();
    EXPECT_LT(red.g, 0.5f);
    EXPECT_LT(grid->CellAt(2, 2)->GetNode().GetComponent<Engine::UI::Image>()->Color().g, 0.5f);
    // This stops 0.1 seconds before the mark ends, while the icon must still show. The next 0.7
    // seconds go 0.6 past the end, which leaves time for the shrinking.
    level.Seconds(New::Detail::LossMark::Lasting - 0.1f);
    EXPECT_TRUE(wheel->Detail2D->View()->Enabled());
    level.Seconds(0.7);
    EXPECT_FALSE(wheel->Detail2D->View()->Enabled());
    EXPECT_EQ(wheel->Detail2D->GetNode().GetComponent<New::Detail::LossMark>(), nullptr);
    // The cell's own colour must come back too, or the empty cell would stay red.
    EXPECT_GT(grid->CellAt(2, 2)->GetNode().GetComponent<Engine::UI::Image>()->Color().g, 0.5f);
}

TEST_F(PlayerDamageTest, ALostPartFliesOffTheCarAsALookAlone) {
    Engine::Node& model = wheel->Detail3D->GetNode();
    const glm::vec3 at = model.Position();
    // Counted before the hit, so the later comparison shows that the flight neither took colliders
    // from the car nor added any.
    const size_t colliders = CountUnder<Engine::Physics::BoxCollider>(*level.player->carTransform);
    EXPECT_TRUE(level.player->SetDamage(body->Detail3D.Get(), ObstacleType::Rock));
    Engine::Node* flying = FindRoot(*level.runtime, "WheelFlying");
    ASSERT_NE(flying, nullptr);
    EXPECT_NE(flying->GetComponent<Core::VisualOnly>(), nullptr);
    EXPECT_EQ(CountUnder<Engine::Physics::BoxCollider>(*flying), 0u);
    // The flying copy must be complete: as many renderers as the model it was made from.
    EXPECT_EQ(CountUnder<Engine::Render::MeshRenderer>(*flying),
              CountUnder<Engine::Render::MeshRenderer>(model));
    EXPECT_NEAR(glm::length(flying->Position() - at), 0.0f, 1e-4f);
    const glm::quat turn = flying->Rotation();
    level.Seconds(0.3);
    EXPECT_GT(flying->Position().y, at.y + 0.5f);  // up and away to a side, tumbling
    EXPECT_GT(std::abs(flying->Position().x - at.x), 0.5f);
    // The absolute value is needed because a quaternion and its negative are the same turn. A
    // value below 0.99 means a turn of more than about 16 degrees.
    EXPECT_LT(std::abs(glm::dot(flying->Rotation(), turn)), 0.99f);
    EXPECT_EQ(CountUnder<Engine::Physics::BoxCollider>(*level.player->carTransform), colliders);
    // With the 0.3 seconds already flown, a full duration more is certain to pass the end of the
    // flight.
    level.Seconds(New::Detail::PartFlight::kDuration);
    EXPECT_EQ(FindRoot(*level.runtime, "WheelFlying"), nullptr);
}

TEST_F(PlayerDamageTest, AHitOnAnotherPartCostsThatPart) {
    // The wheel on the grid counters sand, but the drill was hit and does not, so the drill is
    // lost.
    EXPECT_TRUE(level.player->SetDamage(drill->Detail3D.Get(), ObstacleType::Sand));
    EXPECT_EQ(grid->CellAt(3, 3)->detail.Get(), nullptr);
    EXPECT_EQ(grid->CellAt(2, 2)->detail.Get(), wheel);
}

TEST_F(PlayerDamageTest, AModelNotOnTheGridChangesNothing) {
    Detail* loose = level.player->CreateDetail(Parts::Wheel);
    // The result is still true, since a wheel does not counter rocks; it tells that the hit
    // counted, not that a part was lost.
    EXPECT_TRUE(level.player->SetDamage(loose->Detail3D.Get(), ObstacleType::Rock));
    EXPECT_EQ(Occupied(*grid).size(), 4u);
}

TEST_F(PlayerDamageTest, EnemyHitsTakePartsThenTheRun) {
    int stops = 0;
    auto counting = CountStopGame(*level.runtime, stops);
    // Set to true beforehand, so that the check below shows the death clearing it.
    level.level().IsWin = true;
    // Without arguments nothing can counter the hit. The first two calls cost the wheel and the
    // drill, and the third finds the body alone and ends the run.
    level.player->SetDamage();
    level.player->SetDamage();
    EXPECT_EQ(Occupied(*grid).size(), 2u);  // the body alone
    EXPECT_FALSE(level.player->IsDie());
    EXPECT_EQ(stops, 0);
    level.player->SetDamage();
    EXPECT_TRUE(level.player->IsDie());
    EXPECT_FALSE(level.level().IsWin);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Occupied(*grid).size(), 2u);  // the body is never lost
}

TEST_F(PlayerDamageTest, OnlyAttachedPartsCountAgainstAFall) {
    // No part on the car counters falls yet, so the hit counts.
    EXPECT_TRUE(level.player->SetDamage(ObstacleType::Fall));
    // A ramp (counters falls) where nothing anchors it: detached.
    Detail* ramp = level.player->CreateDetail(Parts::Ramp);
    grid->Add(0, 0, ramp, 0.0f, false);
    ASSERT_FALSE(ramp->Detail3D->GetNode().ActiveInHierarchy());
    EXPECT_TRUE(level.player->SetDamage(ObstacleType::Fall));
    // This form names no model, so any attached part may counter the obstacle, unlike a hit on a
    // given model.
    EXPECT_FALSE(level.player->SetDamage(ObstacleType::Rock));  // the attached drill
}

// Saved progress comes from disk; every bad entry is skipped with one line and the rest loads.
struct BadSave {
    const char* name;
    const char* inventory;
    const char* grid;
    std::set<std::pair<std::pair<int, int>, int>> cells;  // besides the body
    std::vector<int> tray;
    // Log lines above the Info level that loading the save should leave.
    int warnings;
};

class PlayerBadSaveTest : public ::testing::TestWithParam<BadSave> {};

TEST_P(PlayerBadSaveTest, LoadsWhatItCanAndKeepsTheStoredText) {
    const BadSave& c = GetParam();
    TestSupport::TempDir dir;
    {
        auto runtime = TestSupport::MakeRuntime(dir.Path());
        runtime->Settings().SetString("inventory", c.inventory);
        runtime->Settings().SetString("gridInventory", c.grid);
        runtime->Settings().SetInt("Level", 1);
    }
    LevelRig level(dir.Path());
    level.Start();
    auto cells = Occupied(*level.player->gridInventory);
    // The body is placed whatever the save says, so its two cells are taken out before the
    // comparison.
    cells.erase({{1, 3}, 100});
    cells.erase({{2, 3}, 100});
    EXPECT_EQ(cells, c.cells);
    std::vector<int> tray;
    for (auto& part : level.player->detailInventory->items) tray.push_back(part->DetailData->ID());
    EXPECT_EQ(tray, c.tray);
    int warnings = 0;
    for (auto& line : level.runtime->GetLog().Lines())
        if (line.level != Engine::Log::Level::Info) ++warnings;
    EXPECT_EQ(warnings, c.warnings);
    // Loading must not write back the reduced result, so the stored text has to be the same
    // afterwards, bad entries included.
    EXPECT_EQ(level.runtime->Settings().GetString("inventory"), c.inventory);
    EXPECT_EQ(level.runtime->Settings().GetString("gridInventory"), c.grid);
}

// Most cases pin down one rule. Rows run from 0 to 3, so -1 and 4 are refused, as is column 7. On
// a shared cell the first part stays and the second is skipped. Arrays of unequal length drop the
// whole grid with a single warning, as entries can't be paired up. An angle of 45 costs neither
// the part nor a warning. Of seven parts for a tray of five, the last two are dropped with a
// warning each.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBadSaveTest,
    ::testing::Values(
        BadSave{"good",
                R"({"items":[201]})",
                R"({"items":[200],"angles":[0],"rows":[3],"cols":[3]})",
                {{{3, 3}, 200}},
                {201},
                0},
        BadSave{"unknown ids",
                R"({"items":[7,201]})",
                R"({"items":[999],"angles":[0],"rows":[3],"cols":[3]})",
                {},
                {201},
                2},
        BadSave{"body ids",
                R"({"items":[100,201]})",
                R"({"items":[104],"angles":[0],"rows":[0],"cols":[0]})",
                {},
                {201},
                2},
        BadSave{"outside the grid",
                R"({"items":[]})",
                R"({"items":[200,200,200],"angles":[0,0,0],"rows":[-1,4,0],"cols":[0,0,7]})",
                {},
                {},
                3},
        BadSave{"two parts on one cell and one on the body",
                R"({"items":[]})",
                R"({"items":[200,201,202],"angles":[0,90,0],"rows":[3,3,1],"cols":[3,3,3]})",
                {{{3, 3}, 200}},
                {},
                2},
        BadSave{"angles off the quarter turns",
                R"({"items":[]})",
                R"({"items":[200],"angles":[45],"rows":[3],"cols":[3]})",
                {{{3, 3}, 200}},
                {},
                0},
        BadSave{"arrays of different lengths",
                R"({"items":[]})",
                R"({"items":[200,201],"angles":[0],"rows":[3,3],"cols":[3,4]})",
                {},
                {},
                1},
        BadSave{"more parts than the tray holds",
                R"({"items":[200,201,202,203,205,206,207]})",
                "",
                {},
                {200, 201, 202, 203, 205},
                2}),
    [](const auto& info) {
        std::string name = info.param.name;
        // Test names may hold letters, digits and underscores, so "unknown ids" becomes
        // "unknown_ids". The cast is needed because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });
