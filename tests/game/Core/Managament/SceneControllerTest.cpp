/*
 * Checks which scene index a request to the SceneController leads to. Some answers are random, so
 * Outcomes repeats a request many times from the same scene and collects the indexes reached, and
 * the tests compare that set with the full expected range. A request takes effect at the end of a
 * frame, so Loaded has to follow it before the active index means anything. Fixed seeds make the
 * draws the same on each run.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "GameContent.h"
#include "engine/Core/Runtime.h"
#include "support/TestRuntime.h"

using Core::Managament::SceneController;

namespace {

// A runtime over `sceneCount` plain scenes, standing in scene `active`.
class Game {
public:
    // The scene is loaded directly, without going through the controller, so the setup itself
    // makes no request there.
    Game(const TestSupport::GameContent& content, int active, uint64_t seed = 1)
        : runtime(TestSupport::MakeRuntime({}, content.Path(), seed)) {
        runtime->Scenes().LoadNow(active);
        data = Core::Managament::DataController(*runtime).GetData();
    }
    SceneController& Scenes() { return data->SceneController(); }
    // Runs the frame at whose end the requested scene loads, and tells which one it was.
    int Loaded() {
        runtime->Step(0.02f);
        EXPECT_FALSE(runtime->Failed());
        return runtime->Scenes().ActiveBuildIndex();
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Core::Managament::Data* data = nullptr;
};

// Both ends are included: Range(1, 8) holds eight numbers and Range(1, 1) just one.
std::set<int> Range(int lowest, int highest) {
    std::set<int> out;
    for (int i = lowest; i <= highest; ++i) out.insert(i);
    return out;
}

// Every index a request can end in, over enough draws to reach both ends of the range.
template <class Request>
std::set<int> Outcomes(int sceneCount, int active, Request request) {
    TestSupport::GameContent content(sceneCount);
    Game game(content, active, 7);
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
        // Next depends on the scene it starts from, so the game goes back to the starting scene
        // before the next request. The random generator is not reset, so the draws keep moving on.
        if (game.runtime->Scenes().ActiveBuildIndex() != active)
            game.runtime->Scenes().LoadNow(active);
        request(game.Scenes());
        seen.insert(game.Loaded());
    }
    return seen;
}

// The bounds are inclusive and compared as a full set. An index inside them that is never reached
// fails the test just like one outside.
struct Case {
    const char* name;
    int sceneCount;
    int active;
    int lowest;
    int highest;
};

// Ten scenes have the indexes 0 to 9. From 8 the next is 9; from 9 there is no next, so the draw
// is from 1 to 8, without the boot scene and the last one. With two scenes, 1 is the sole level
// and is loaded again.
TEST(SceneControllerTest, NextGoesOnThenPicksRandomLevels) {
    // clang-format off
    const Case cases[] = {
        {"from boot", 10, 0, 1, 1},
        {"from 4 of 10", 10, 4, 5, 5},
        {"onto the last scene", 10, 8, 9, 9},
        {"after the last of 10", 10, 9, 1, 8},
        {"after the last of 5", 5, 4, 1, 3},
        {"a single level", 2, 1, 1, 1},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Outcomes(c.sceneCount, c.active, [](SceneController& s) { s.Next(); }),
                  Range(c.lowest, c.highest))
            << c.name;
}

// With three scenes just index 1 lies between boot and the last. With two scenes index 1 is itself
// the last, and it is still picked because otherwise only boot would remain.
TEST(SceneControllerTest, LoadRandomNeverPicksBootOrTheLastScene) {
    const Case cases[] = {
        {"10 scenes", 10, 3, 1, 8},
        {"3 scenes", 3, 1, 1, 1},
        {"2 scenes", 2, 1, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcomes(c.sceneCount, c.active, [](SceneController& s) { s.LoadRandom(); }),
                  Range(c.lowest, c.highest))
            << c.name;
}

// Of five scenes, 0 to 4 load as asked, boot and the last included. 5, 40 and -1 are outside and
// end in a random level from 1 to 3.
TEST(SceneControllerTest, LoadFallsBackToARandomLevel) {
    struct LoadCase {
        const char* name;
        int index;
        int lowest;
        int highest;
    };
    // clang-format off
    const LoadCase cases[] = {
        {"a level", 3, 3, 3},
        {"the last scene", 4, 4, 4},
        {"the boot scene", 0, 0, 0},
        {"one past the end", 5, 1, 3},
        {"far past the end", 40, 1, 3},
        {"negative", -1, 1, 3},
    };
    // clang-format on
    for (const LoadCase& c : cases)
        EXPECT_EQ(Outcomes(5, 1, [&](SceneController& s) { s.Load(c.index); }),
                  Range(c.lowest, c.highest))
            << c.name;
}

// Both games start with the same seed. Next goes from 4 to 5 without needing its draw, while the
// other game uses its first draw for a random level. Their following random levels agree because
// Next has used up one draw too; if it drew only when needed, the two sequences would be one step
// apart.
TEST(SceneControllerTest, NextDrawsEvenWhenItDoesNotUseTheDraw) {
    TestSupport::GameContent content(10);
    Game withNext(content, 4, 99);
    Game randomOnly(content, 4, 99);
    withNext.Scenes().Next();
    ASSERT_EQ(withNext.Loaded(), 5);
    randomOnly.Scenes().LoadRandom();
    randomOnly.Loaded();
    withNext.Scenes().LoadRandom();
    randomOnly.Scenes().LoadRandom();
    EXPECT_EQ(withNext.Loaded(), randomOnly.Loaded());
}

TEST(SceneControllerTest, RetryReloadsTheActiveSceneWhateverTheLevel) {
    TestSupport::GameContent content(5);
    Game game(content, 3);
    // The level number differs from the active scene index, so reloading by level and reloading by
    // scene can be told apart.
    game.data->LevelManager().Level = 7;
    // The index is 3 before and after, so it cannot prove a reload. The Ref can, since it turns
    // empty when the old node is destroyed.
    Engine::Ref<Engine::Node> marker(game.runtime->Scenes().Find("LevelMarker"));
    ASSERT_TRUE(marker);
    game.Scenes().Retry();
    EXPECT_EQ(game.Loaded(), 3);
    EXPECT_FALSE(marker);  // a fresh copy of the scene
    EXPECT_NE(game.runtime->Scenes().Find("LevelMarker"), nullptr);
}

}  // namespace
