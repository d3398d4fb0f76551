// What the web page may ask the game: the same answers on every platform, so the desktop
// suite checks what the browser test relies on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/PageQueries.h"
#include "engine/Core/SceneManager.h"
#include "engine/Platform/PageBridge.h"
#include "engine/Storage/SettingsStore.h"
#include "support/TestRuntime.h"

namespace {

// An empty reply becomes a null JSON, so a question that got no answer fails the caller's
// comparison instead of throwing in the parser; text that is not JSON still throws.
nlohmann::json Answer(Engine::Runtime& runtime, const std::string& question) {
    const std::string text = App::AnswerPage(runtime, question);
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

TEST(PageQueriesTest, DumpsANodeByItsScenarioPathWithItsScreenRect) {
    auto runtime = TestSupport::MakeRuntime();
    runtime->Scenes().LoadNow(1);
    runtime->Step(1.0f / 60.0f);
    const auto start = Answer(*runtime, "dump Canvas/Main/StartButton");
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["path"], "Canvas/Main/StartButton");
    EXPECT_EQ(start["screenRect"].size(), 4u);
    EXPECT_EQ(Answer(*runtime, "scene")["buildIndex"], 1);
    EXPECT_EQ(Answer(*runtime, "screen")["width"], runtime->GetScreen().width);
    EXPECT_EQ(Answer(*runtime, "frames")["drawn"], 0);  // headless: nothing is drawn
}

TEST(PageQueriesTest, SettingsAreTheStoreAsItsFileHoldsThem) {
    auto runtime = TestSupport::MakeRuntime();
    runtime->Settings().SetInt("Level", 3);
    // Nothing is saved by hand between the set and the question, so the value must be in the
    // answer as soon as it is set.
    EXPECT_EQ(Answer(*runtime, "settings")["ints"]["Level"], 3);
}

TEST(PageQueriesTest, UnknownQuestionsAndMissingNodesGetNoAnswer) {
    auto runtime = TestSupport::MakeRuntime();
    runtime->Scenes().LoadNow(1);
    // The scene is loaded first, so "dump Canvas/Nope" fails for want of the node alone. The
    // others are a known word without its argument, a word that is not known, and an argument
    // where none is taken.
    for (const char* question : {"", "dump", "dump Canvas/Nope", "dump ", "tree", "settings x"})
        EXPECT_EQ(App::AnswerPage(*runtime, question), "") << question;
}

TEST(PageQueriesTest, TheBridgeAnswersOnlyWhileItLives) {
    EXPECT_EQ(Engine::Platform::PageBridge::Ask("screen"), "");
    {
        // Ask is static and reaches this object's handler only until the inner block ends and
        // destroys it.
        Engine::Platform::PageBridge bridge([](const std::string& q) { return "heard " + q; });
        EXPECT_EQ(Engine::Platform::PageBridge::Ask("screen"), "heard screen");
    }
    EXPECT_EQ(Engine::Platform::PageBridge::Ask("screen"), "");
}

}  // namespace
