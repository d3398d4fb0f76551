/*
 * Checks that `publish` accepts each name in the enumeration's table and sends the matching
 * message. Script text and expected ids come from that same table, and a broker subscriber records
 * what arrives, so the two lists must agree in order as well.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Core/Notify/MessageService.h"
#include "Core/Notify/StateGame.h"
#include "app/GameScriptCommands.h"
#include "app/ScriptRunner.h"
#include "support/TestRuntime.h"

using Core::Notify::MessageService;
using Core::Notify::StateGame;

// `publish` knows the ids by the enumeration's own names, each one sending its own id.
TEST(GameScriptCommandsTest, PublishTakesEveryMessageByItsEnumerationName) {
    auto runtime = TestSupport::MakeRuntime();
    std::vector<StateGame> heard;
    auto subscription = runtime->Broker().Receive<MessageService>().Subscribe(
        [&heard](const MessageService& m) { heard.push_back(m.ID()); });
    std::string text;
    std::vector<StateGame> sent;
    for (auto& [id, name] : Engine::EnumNames<StateGame>::table) {
        text += std::string("publish ") + name + "\n";
        sent.push_back(id);
    }
    App::ScriptRunner script;
    App::AddGameScriptCommands(script);
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    ASSERT_TRUE(script.LoadText(text, "publish", error)) << error;
    // Ten passes at most, so a script that does not finish cannot hang the suite.
    for (int i = 0; i < 10 && !script.Finished(); ++i) {
        script.BeforeFrame(*runtime, nullptr);
        runtime->Step(1.0f / 60.0f);
    }
    ASSERT_EQ(script.ExitCode(), 0) << err.str();
    EXPECT_EQ(heard, sent);
    // With an empty table both lists would be empty and equal; the fixed count rules that out.
    EXPECT_EQ(sent.size(), 8u);
    subscription.End();
}
