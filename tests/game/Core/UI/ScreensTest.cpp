/*
 * Plays a whole level without a window, by taps, published game messages and advanced time, and
 * checks which screens are active and what their labels, bar and rows show. The fixture's tests
 * share one way in: start a run, set the outcome, publish the stop, then let enough time pass for
 * the popup to come. Tests that need their own window shape, quit ability, part count or saved
 * progress build the rig themselves, since these must be in place before the step under test.
 * Where a check could pass because nothing happened, the test first proves that something did.
 */
#include <gtest/gtest.h>

#include "Core/Managament/Data.h"
#include "Core/Notify/GameMessages.h"
#include "Core/UI/UIPause.h"
#include "Core/UI/UIProgress.h"
#include "Core/UI/UIWin.h"
#include "Enviroment/MoveCoin.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Core/Log.h"
#include "engine/Input/AppEvent.h"
#include "engine/Storage/SettingsStore.h"
#include "engine/UI/Layout.h"
#include "engine/UI/Slider.h"
#include "engine/UI/TextLabel.h"
#include "support/LevelRig.h"
#include "support/Parts.h"
#include "support/engine/TempDir.h"

namespace Parts = TestSupport::Parts;

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

namespace {

// The first level's screens, headless: the canvas and its four screens as the level has them.
class ScreensTest : public ::testing::Test {
protected:
    // Searches again on each call and throws when the node is missing, so a wrong path fails the
    // test with that path in the message instead of going through a null pointer.
    Engine::Node& Node(const std::string& path) {
        Engine::Node* n = level.runtime->Scenes().Find("Canvas/" + path);
        if (!n) throw std::runtime_error("no node Canvas/" + path);
        return *n;
    }
    bool Active(const std::string& path) { return Node(path).ActiveInHierarchy(); }
    void Publish(StateGame id) { GameMessages::Publish(*level.runtime, id); }
    // The message carries only the state, not the outcome, so IsWin has to be set before it is
    // published.
    void Stop(bool win) {
        level.level().IsWin = win;
        Publish(StateGame::STOP_GAME);
    }
    // Tells whether the state machine is enabled, not which state it is in; the path must name a
    // node that carries one.
    bool AnimatorOn(const std::string& path) {
        return Node(path).GetComponent<Engine::Animation::AnimationStateMachine>()->Enabled();
    }

    // GoogleTest builds the fixture anew for each test, so no run, pause or coin count carries
    // over from one test to the next.
    TestSupport::LevelRig level;
};

TEST_F(ScreensTest, TheLevelBeginsOnTheMainScreen) {
    EXPECT_TRUE(level.runtime->GetLog().Contains("UI start"));
    EXPECT_TRUE(Active("Main"));
    for (const char* hidden : {"Progress", "Win", "Lose", "Pause"})
        EXPECT_FALSE(Active(hidden)) << hidden;
}

TEST_F(ScreensTest, StartShowsTheHudAndTheMainScreenAnimatesAway) {
    level.Tap(Node("Main/StartButton"));
    level.Frames(1);
    EXPECT_TRUE(Active("Progress"));
    EXPECT_TRUE(Active("Main"));  // it stays, playing "Hide"
    // Half a second is enough for "Hide" to run out and leave the machine in "Hidden".
    level.Seconds(0.5);
    EXPECT_TRUE(
        Node("Main").GetComponent<Engine::Animation::AnimationStateMachine>()->IsInState("Hidden"));
    // Exactly one line: a START that was handled twice would log it twice.
    EXPECT_EQ(level.runtime->GetLog().Count("The game's started"), 1);
}

TEST_F(ScreensTest, ALostRunShowsTheLosePopupOneSecondAfterTheStop) {
    level.Start();
    Stop(false);
    EXPECT_FALSE(Active("Progress"));
    // The two waits bracket the delay: 0.9 s is still short of the second, and 0.9 + 0.2 = 1.1 s
    // is just past it.
    level.Seconds(0.9);
    EXPECT_FALSE(Active("Lose"));
    level.Seconds(0.2);
    EXPECT_TRUE(Active("Lose"));
    EXPECT_TRUE(AnimatorOn("Lose"));
    EXPECT_FALSE(Active("Win"));
}

TEST_F(ScreensTest, AWonRunShowsTheSkinPopupFirstAndNeverTheLosePopup) {
    level.Start();
    Stop(true);
    level.Seconds(1.1);
    EXPECT_TRUE(Active("Win"));
    EXPECT_TRUE(Active("Win/SkinPopup"));
    EXPECT_FALSE(Active("Win/ScorePopup"));
    EXPECT_FALSE(Active("Lose"));
    // The score popup comes only through this button, so the tests that read the rows have to tap
    // it first.
    level.Tap(Node("Win/SkinPopup/Panel/OkButton"));
    EXPECT_TRUE(Active("Win/ScorePopup"));
    EXPECT_FALSE(Active("Win/SkinPopup"));
}

// Tray: the starter wheel and one more; grid: the body, a driver, a drill. Rows: one per type,
// the driver's left out, every row revealed, counted "X<n>".
TEST_F(ScreensTest, TheScoreHasARowPerPartTypeButTheDriver) {
    level.Start();
    auto* grid = level.player->gridInventory.Get();
    level.player->detailInventory->Add(level.player->CreateDetail(Parts::Wheel));
    grid->Add(0, 3, level.player->CreateDetail(Parts::People), 0.0f, true);
    grid->Add(2, 4, level.player->CreateDetail(Parts::Drill), 0.0f, true);
    Stop(true);
    level.Seconds(1.1);
    level.Tap(Node("Win/SkinPopup/Panel/OkButton"));
    // The rows come in over time after OK, so a check made at once could find some of them still
    // inactive.
    level.Seconds(1.5);
    auto* win = Node("Win").GetComponent<Core::UI::UIWin>();
    ASSERT_EQ(win->Rows().size(), 3u);  // wheel, body, drill
    std::vector<std::string> counts;
    for (auto& row : win->Rows()) {
        EXPECT_TRUE(row->GetNode().ActiveSelf());
        counts.push_back(
            row->GetNode().Find("Count")->GetComponent<Engine::UI::TextLabel>()->Text());
    }
    // The tray's row comes before those of the grid: the starter wheel and the added one make
    // "X2", the body and the drill one each. The driver was put on the grid too and must add no
    // fourth entry.
    EXPECT_EQ(counts, (std::vector<std::string>{"X2", "X1", "X1"}));
}

TEST_F(ScreensTest, ASceneUnloadBringsBackTheMainScreen) {
    level.Start();
    Stop(false);
    level.Seconds(1.2);
    ASSERT_TRUE(Active("Lose"));
    level.Tap(Node("Lose/Panel/RetryButton"));
    // Active looks the nodes up by path again after the retry, so the checks hold even if the
    // scene's nodes were replaced; a node reference kept from before the tap would not be safe to
    // read here.
    level.Frames(2);
    EXPECT_TRUE(Active("Main"));
    EXPECT_FALSE(Active("Lose"));
}

TEST_F(ScreensTest, MarkersSitAlongTheBarAtTheirDistance) {
    auto& lm = level.level();
    // The level's own obstacles and end are replaced before START is tapped, because the markers
    // are expected to match the map as it stands when the run begins.
    lm.Obstacles.clear();
    lm.EndPos = 100.0f;
    // Entered out of order on purpose, with one key before the start and one beyond the end.
    for (float z : {25.0f, -10.0f, 120.0f}) lm.Obstacles[z] = {};
    level.Tap(Node("Main/StartButton"));
    level.Frames(1);
    auto* hud = Node("Progress").GetComponent<Core::UI::UIProgress>();
    ASSERT_EQ(hud->Markers().size(), 3u);
    const glm::vec3 s = Node("Progress/Bar/Start").Position();
    const float xEnd = Node("Progress/Bar/End").Position().x;
    const float keys[] = {-10.0f, 25.0f, 120.0f};  // the map's order
    for (size_t i = 0; i < 3; ++i) {
        const glm::vec3 p = hud->Markers()[i]->Position();
        // A marker's share of the bar is its key over EndPos: 25 of 100 sits a quarter of the way
        // from Start to End, -10 a tenth before Start and 120 a fifth past End. The position is
        // not held to the bar's ends.
        EXPECT_NEAR(p.x, s.x + keys[i] / 100.0f * (xEnd - s.x), 0.01f);
        EXPECT_NEAR(p.y, s.y, 0.01f);
    }
    Stop(false);
    level.Frames(1);
    // The stop clears the markers, so those of one run are not left for the next.
    EXPECT_TRUE(hud->Markers().empty());
}

TEST_F(ScreensTest, TheBarFollowsTheCarAndTheCountersTheirValues) {
    level.Start();
    auto& lm = level.level();
    // A round length makes the expected bar value the car's z over 1000; the tolerance of 1e-4
    // then stands for 0.1 of distance.
    lm.EndPos = 1000.0f;
    lm.Money = 42;
    level.Frames(2);
    EXPECT_EQ(Node("Progress/Coins/Value").GetComponent<Engine::UI::TextLabel>()->Text(), "42");
    EXPECT_EQ(Node("Progress/Level/Value").GetComponent<Engine::UI::TextLabel>()->Text(), "1");
    // Read after the frames have run, as the bar was set from the car's place in the last of them.
    const float z = level.player->carTransform->Position().z;
    EXPECT_NEAR(Node("Progress/Bar").GetComponent<Engine::UI::Slider>()->Value(), z / 1000.0f,
                1e-4f);
}

// Every label that shows the coins, on whichever screen, follows the same count.
TEST_F(ScreensTest, EveryCoinLabelFollowsTheMoney) {
    level.Start();
    level.level().Money = 57;
    level.Frames(1);
    for (const char* path : {"Main/Info/Coins/Value", "Progress/Coins/Value", "Win/Coins/Value"})
        EXPECT_EQ(Node(path).GetComponent<Engine::UI::TextLabel>()->Text(), "57") << path;
    // This label comes from the rig's own lookup, since Node searches only below Canvas.
    EXPECT_EQ(level.Construct("Coins").GetComponent<Engine::UI::TextLabel>()->Text(), "57");
}

TEST_F(ScreensTest, ACoinFlightLeavesEveryCoinHiddenAgain) {
    level.Start();
    // This message is sent through a component, where the fixture's Publish goes through the
    // runtime. The first component on the car serves, so the car must carry at least one.
    auto* sender = level.player->carTransform->GetComponents<Engine::Component>().front();
    GameMessages::Publish(*sender, StateGame::DIE);
    // Long enough for coins to be in the air, short enough that they have not all landed.
    level.Seconds(0.3);
    int shown = 0;
    for (auto& coin : Node("CoinFlight").Children())
        shown += Enviroment::MoveCoin::IsShown(*coin) ? 1 : 0;
    // Without this the last check would also pass if no coin had ever flown.
    EXPECT_GT(shown, 0);
    level.Seconds(2.0);
    for (auto& coin : Node("CoinFlight").Children())
        EXPECT_FALSE(Enviroment::MoveCoin::IsShown(*coin)) << coin->Name();
}

TEST_F(ScreensTest, EscapeAndALostWindowStopGameTime) {
    level.Start();
    auto& time = level.runtime->GetTime();
    auto send = [&](Engine::Input::AppEvent::Kind k) {
        // Goes straight to the broker, standing in for the event a real window would bring.
        level.runtime->Broker().Publish(Engine::Input::AppEvent{k});
    };
    using Kind = Engine::Input::AppEvent::Kind;
    send(Kind::Back);
    EXPECT_TRUE(Active("Pause"));
    const double before = time.time;
    level.Frames(10);
    // Exact equality is right here: while paused a frame must add nothing at all to the game's
    // time.
    EXPECT_EQ(time.time, before);
    // The button has to answer while game time stands still, or there would be no way out of the
    // pause by tapping.
    level.Tap(Node("Pause/Panel/ResumeButton"));
    EXPECT_FALSE(Active("Pause"));
    level.Frames(1);
    EXPECT_GT(time.time, before);
    // Losing the window stops time by itself, with no pause popup opened first, and gaining it
    // back is enough to let time run again.
    send(Kind::FocusLost);
    const double away = time.time;
    level.Frames(5);
    EXPECT_EQ(time.time, away);
    send(Kind::FocusGained);
    level.Frames(1);
    EXPECT_GT(time.time, away);
}

// Where there is no window to close (the browser), QUIT goes back to the level's main screen.
TEST(PauseQuitTest, ClosesTheGameOrWithoutAWindowReturnsToTheMainScreen) {
    for (const bool canQuit : {true, false}) {
        TestSupport::LevelRig rig;
        // Set before the run starts; each case has its own rig, so a quit requested in the first
        // cannot show in the second.
        rig.runtime->SetCanQuit(canQuit);
        rig.Start();
        rig.runtime->Broker().Publish(Engine::Input::AppEvent{Engine::Input::AppEvent::Kind::Back});
        Engine::Node* quit = rig.runtime->Scenes().Find("Canvas/Pause/Panel/QuitButton");
        ASSERT_NE(quit, nullptr);
        rig.Tap(*quit);
        rig.Frames(2);
        EXPECT_EQ(rig.runtime->QuitRequested(), canQuit);
        // With a window the request to quit is the whole result; the checks below are for the case
        // that returns to the main screen.
        if (canQuit) continue;
        Engine::Node* main = rig.runtime->Scenes().Find("Canvas/Main");
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->ActiveInHierarchy());
        EXPECT_FALSE(rig.runtime->Scenes().Find("Canvas/Pause")->ActiveInHierarchy());
        // QUIT was tapped from the paused state, so a pause left on would bring the main screen
        // back with its time frozen.
        EXPECT_FALSE(rig.runtime->GetTime().paused);
    }
}

}  // namespace

// The pause popup's dim over the whole window at every shape (a wide one shows the scene
// beside the layout's band), and the coins of a flight under it, not bright over it.
class PauseDimTest : public ::testing::TestWithParam<glm::ivec2> {};

TEST_P(PauseDimTest, TheDimCoversTheWindowAndTheFlyingCoins) {
    TestSupport::LevelRig level;
    auto& screen = level.runtime->GetScreen();
    screen.width = GetParam().x;
    screen.height = GetParam().y;
    // One frame at the new size before the run, so that the layout has taken up the shape under
    // test.
    level.Frames(1);
    level.Start();
    auto* sender = level.player->carTransform->GetComponents<Engine::Component>().front();
    GameMessages::Publish(*sender, StateGame::DIE);
    // Puts coins in flight before Back is sent. The pause then stops game time, which keeps them
    // in the air for the check of the drawing order.
    level.Seconds(0.3);
    level.runtime->Broker().Publish(Engine::Input::AppEvent{Engine::Input::AppEvent::Kind::Back});
    level.Frames(1);
    Engine::Node* dim = level.runtime->Scenes().Find("Canvas/Pause/Dim");
    ASSERT_TRUE(dim && dim->ActiveInHierarchy());
    // Corner 0 is the one with the least x and y and corner 2 lies opposite, so these two are
    // enough to show that the dim reaches all four edges, give or take half a pixel.
    const auto corners = Engine::UI::Layout::ScreenCorners(*dim);
    const glm::vec2 size(screen.width, screen.height);
    EXPECT_LE(corners[0].x, 0.5f);
    EXPECT_LE(corners[0].y, 0.5f);
    EXPECT_GE(corners[2].x, size.x - 0.5f);
    EXPECT_GE(corners[2].y, size.y - 0.5f);
    // Drawing order: every coin shown is drawn before the dim.
    bool dimDrawn = false;
    int coinsUnder = 0;
    // Nodes are visited in the order they are drawn, so a shown coin met after the dim has set the
    // flag would lie bright on top of it.
    Engine::UI::Layout::ForEachVisible(*level.runtime, [&](Engine::Node& node) {
        if (&node == dim) dimDrawn = true;
        if (node.Parent() && node.Parent()->Name() == "CoinFlight" &&
            Enviroment::MoveCoin::IsShown(node)) {
            EXPECT_FALSE(dimDrawn) << node.Name() << " over the dim";
            ++coinsUnder;
        }
    });
    // Some coin has to have been met, or the order was never tested.
    EXPECT_GT(coinsUnder, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PauseDimTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(390, 844),
                                           glm::ivec2(844, 390), glm::ivec2(1000, 600)),
                         [](const auto& info) {
                             // Gives names such as "540x960"; GoogleTest takes only letters,
                             // digits and underscores in them.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

// However many part kinds the car kept, the score rows have all popped in soon after OK.
class ScoreRowsTest : public ::testing::TestWithParam<int> {};

TEST_P(ScoreRowsTest, EveryRowIsInWithinTwoSecondsOfOk) {
    TestSupport::LevelRig level;
    level.Start();
    auto* grid = level.player->gridInventory.Get();
    const int kinds[] = {Parts::Simple,    Parts::Massive, Parts::FarAttack, Parts::Block,
                         Parts::Shotgun,   Parts::Hydrant, Parts::Drill,     Parts::Gatling,
                         Parts::JetEngine, Parts::Ramp,    Parts::Rotor,     Parts::Plough};
    // Fills seven cells at first coordinate 0 and the rest at 3: k = 6 goes to (0, 6), k = 7 to
    // (3, 0) and k = 11 to (3, 4). Each kind gets a cell of its own.
    for (int k = 0; k < GetParam(); ++k)
        grid->Add(k / 7 == 0 ? 0 : 3, k % 7, level.player->CreateDetail(kinds[k]), 0.0f, true);
    level.level().IsWin = true;
    GameMessages::Publish(*level.runtime, StateGame::STOP_GAME);
    level.Seconds(1.1);
    level.Tap(*level.runtime->Scenes().Find("Canvas/Win/SkinPopup/Panel/OkButton"));
    level.Seconds(2.0);
    auto* win = level.runtime->Scenes().Find("Canvas/Win")->GetComponent<Core::UI::UIWin>();
    // The body and the starter wheel besides the kinds put on the grid (some share a kind).
    ASSERT_GE(win->Rows().size(), static_cast<size_t>(GetParam()));
    for (auto& row : win->Rows()) {
        EXPECT_TRUE(row->GetNode().ActiveSelf());
        // Compared exactly, so the pop has to end at a scale of 1 and not merely near it.
        EXPECT_EQ(row->GetNode().LocalScale(), glm::vec3(1.0f));
    }
}

// The parameter indexes the list of kinds, which has 12 entries; a larger one needs the list
// extended first.
INSTANTIATE_TEST_SUITE_P(Kinds, ScoreRowsTest, ::testing::Values(1, 6, 8, 12));

// The unlocked skins chosen in turn on the main screen: saved at once, shown on the car,
// worn by the car START builds; the meter still unlocks the next one in order.
TEST(SkinChoiceTest, TheArrowsWearEachUnlockedSkinInTurn) {
    TestSupport::TempDir data("skins");
    // Written before the rig is built on this directory, so that the level starts from it. Skins
    // 100 to 102 are unlocked and 100 is worn, which gives "SKIN 1 OF 3" and 103 as the next to
    // unlock.
    data.Write("settings.json",
               R"({"ints":{"Level":2,"Tutor":0,"SkinId":100,"SkinUnlocked":102},"floats":{},)"
               R"("strings":{}})");
    TestSupport::LevelRig level(data.Path(), 2);
    level.Frames(1);
    auto& scenes = level.runtime->Scenes();
    auto& skins = level.data().SkinManager();
    auto label = [&] {
        return scenes.Find("Canvas/Main/SkinChoice/Label")
            ->GetComponent<Engine::UI::TextLabel>()
            ->Text();
    };
    // Gives an empty name when the preview has no parts, so the comparison fails with a readable
    // message instead of a crash.
    auto body = [&]() -> std::string {
        Engine::Node* details = scenes.Find("CarPreview/Details");
        return details && details->ChildCount() > 0 ? details->Child(0)->Name() : "";
    };
    ASSERT_TRUE(scenes.Find("Canvas/Main/SkinChoice")->ActiveInHierarchy());
    EXPECT_EQ(label(), "SKIN 1 OF 3");
    EXPECT_EQ(skins.NextId, 103);
    struct Step {
        const char* button;
        int worn;
        const char* text;
    };
    // The steps cross both ends: the third NextButton goes from 102 round to 100, and PrevButton
    // then goes from 100 back round to 102.
    for (const Step& s :
         {Step{"NextButton", 101, "SKIN 2 OF 3"}, Step{"NextButton", 102, "SKIN 3 OF 3"},
          Step{"NextButton", 100, "SKIN 1 OF 3"}, Step{"PrevButton", 102, "SKIN 3 OF 3"}}) {
        level.Tap(*scenes.Find(std::string("Canvas/Main/SkinChoice/") + s.button));
        level.Frames(1);
        EXPECT_EQ(skins.CurrentId, s.worn) << s.text;
        // Read from the settings with a fallback of 0, which is no step's skin, so a choice that
        // was not saved fails.
        EXPECT_EQ(level.runtime->Settings().GetInt("SkinId", 0), s.worn) << "saved at once";
        EXPECT_EQ(label(), s.text);
        EXPECT_EQ(body(), "Body" + std::to_string(s.worn));
        EXPECT_EQ(skins.NextId, 103) << "the meter unlocks the skins in their order";
    }
    level.Start();
    // The last step left 102 worn, and the car that START built has to carry that body.
    EXPECT_NE(level.player->carTransform->Find("Details/Body102"), nullptr);
    // The same button would have gone from 102 to 101 before the start; now the tap must change
    // nothing.
    level.Tap(*scenes.Find("Canvas/Main/SkinChoice/PrevButton"));
    EXPECT_EQ(skins.CurrentId, 102) << "no choice once the car is built";
}

// A store with a single skin unlocked has nothing to choose.
TEST(SkinChoiceTest, OneSkinShowsNoChoice) {
    // The rig is given no saved progress here, unlike the test above that writes three unlocked
    // skins.
    TestSupport::LevelRig level;
    level.Frames(1);
    EXPECT_FALSE(level.runtime->Scenes().Find("Canvas/Main/SkinChoice")->ActiveInHierarchy());
}
