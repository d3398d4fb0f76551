#include <gtest/gtest.h>

#include "Core/Notify/GameMessages.h"
#include "engine/Core/Runtime.h"
#include "support/LevelRig.h"
#include "support/engine/TempDir.h"
#include "support/engine/UnwritableDataFolder.h"

// The toast over the win screen: shown for four seconds of game time when the win screen
// opens and progress cannot be saved, never when it can.
namespace {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;

bool ToastShown(TestSupport::LevelRig& level) {
    return level.runtime->Scenes().Find("Canvas/Win/SaveToast/Panel")->ActiveInHierarchy();
}

void Win(TestSupport::LevelRig& level) {
    level.level().IsWin = true;
    GameMessages::Publish(*level.runtime, StateGame::STOP_GAME);
    level.Seconds(1.1);  // the win screen comes a second after the stop
}

TEST(SaveToast, ShowsOverTheWinScreenForFourSecondsWhenNothingCanBeSaved) {
    TestSupport::UnwritableDataFolder folder(TestSupport::UnwritableDataFolder::Way::FileInTheWay,
                                             "{}");
    TestSupport::LevelRig level(folder.Folder());
    level.Start();
    EXPECT_FALSE(ToastShown(level));
    Win(level);
    EXPECT_TRUE(ToastShown(level));
    level.Seconds(3.8);
    EXPECT_TRUE(ToastShown(level));
    level.Seconds(0.3);
    EXPECT_FALSE(ToastShown(level));
    EXPECT_TRUE(level.runtime->Scenes().Find("Canvas/Win")->ActiveInHierarchy());
}

TEST(SaveToast, StaysHiddenWhenProgressCanBeSaved) {
    TestSupport::TempDir data("scrapdash-toast");
    TestSupport::LevelRig level(data.Path());
    level.Start();
    Win(level);
    EXPECT_TRUE(level.runtime->Scenes().Find("Canvas/Win")->ActiveInHierarchy());
    EXPECT_FALSE(ToastShown(level));
}

}  // namespace
