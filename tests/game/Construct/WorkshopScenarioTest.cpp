#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Car/CarMove.h"
#include "Construct/ConstructController3d.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Player/PlayerBase.h"
#include "app/GameScriptCommands.h"
#include "app/ScriptRunner.h"
#include "engine/Physics/RigidBody.h"
#include "support/TestRuntime.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The game messages the scenario saw, in order ("UNDONE", "SELL", ...).
std::vector<std::string> Messages(const std::vector<std::string>& lines) {
    std::vector<std::string> ids;
    const std::string key = "{\"message\":\"";
    for (const auto& line : lines)
        if (line.rfind(key, 0) == 0)
            ids.push_back(line.substr(key.size(), line.find('"', key.size()) - key.size()));
    return ids;
}

size_t IndexOf(const std::vector<std::string>& ids, const std::string& id, size_t from = 0) {
    for (size_t i = from; i < ids.size(); ++i)
        if (ids[i] == id) return i;
    return ids.size();
}

// Plays a scenario of tests/scenarios/ in process, from the boot scene, as the app does.
struct Played {
    std::unique_ptr<Engine::Runtime> runtime;
    std::vector<std::string> lines;
};

Played Play(const std::string& name, const std::filesystem::path& dataDir) {
    Played p{TestSupport::MakeRuntime(dataDir), {}};
    EXPECT_TRUE(p.runtime->Scenes().LoadNow(0));
    App::ScriptRunner script;
    App::AddGameScriptCommands(script);
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    EXPECT_TRUE(script.Load(std::string(SCRAPDASH_TESTS_DIR "/scenarios/") + name, error)) << error;
    for (int i = 0; i < 1200 && !script.Finished(); ++i) {
        script.BeforeFrame(*p.runtime, nullptr);
        p.runtime->Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(script.ExitCode(), 0) << err.str();
    p.lines = Lines(out.str());
    return p;
}

}  // namespace

// tests/scenarios/workshop.txt, played in process from the boot scene: the Done button
// follows the attachment of every placed part, a sale pays, Done drives the car, a hit on
// the driver ends the run.
TEST(WorkshopScenarioTest, BuildSellDriveAndLoseTheDriver) {
    TestSupport::TempDir data;
    Played played = Play("workshop.txt", data.Path());
    ASSERT_FALSE(HasFailure());
    auto& runtime = played.runtime;
    const auto& lines = played.lines;
    const auto ids = Messages(lines);
    // The lone jet engine: UNDONE; sold; then the built car: DONE, never UNDONE again.
    const size_t undone = IndexOf(ids, "UNDONE");
    const size_t sell = IndexOf(ids, "SELL");
    const size_t done = IndexOf(ids, "DONE");
    const size_t run = IndexOf(ids, "RUN");
    const size_t stop = IndexOf(ids, "STOP_GAME");
    ASSERT_LT(undone, ids.size());
    EXPECT_LT(undone, sell);
    EXPECT_LT(sell, done);
    EXPECT_LT(done, run);
    EXPECT_LT(run, stop);
    EXPECT_EQ(IndexOf(ids, "UNDONE", sell), ids.size());
    EXPECT_EQ(IndexOf(ids, "STOP_GAME", stop + 1), ids.size());  // one end of the run

    // Coins before and after the sale: the jet engine's price.
    std::vector<std::string> money;
    for (const auto& line : lines)
        if (line.rfind("{\"money\":", 0) == 0) money.push_back(line);
    ASSERT_EQ(money.size(), 2u);
    EXPECT_EQ(money[0], "{\"money\":0}");
    EXPECT_EQ(money[1], "{\"money\":40}");
    EXPECT_EQ(runtime->GetLog().Count("Sell. Price: 40"), 1);
    bool fourOfFive = false;
    for (const auto& line : lines)
        fourOfFive = fourOfFive || line.find("\"text\":\"4/5\"") != std::string::npos;
    EXPECT_TRUE(fourOfFive);

    Engine::Node* car = runtime->Scenes().Find("Car");
    ASSERT_NE(car, nullptr);
    auto* construct = car->GetComponent<Construct::ConstructController3d>();
    auto* move = car->GetComponent<Car::CarMove>();
    auto* player = car->GetComponent<Player::PlayerBase>();
    auto* body = car->GetComponent<Engine::Physics::RigidBody>();
    // Driver 2 and two wheels 2 each; the block adds nothing, the sold jet is gone.
    EXPECT_FLOAT_EQ(move->Speed(), 6.0f);
    EXPECT_GT(car->Position().z, 8.0f);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_TRUE(player->IsDie());
    EXPECT_FALSE(construct->IsRunning());
    EXPECT_FALSE(move->canMove);
    auto* dataObject = Core::Managament::DataController(*runtime).GetData();
    EXPECT_FALSE(dataObject->LevelManager().IsWin);
    Engine::Node* screen = runtime->Scenes().Find("Canvas/Construct");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->ActiveSelf());
}

// tests/scenarios/workshop-finish.txt: the built car crosses the short course's finish line
// and wins; the construction screen goes.
TEST(WorkshopScenarioTest, TheBuiltCarReachesTheFinish) {
    TestSupport::TempDir data;
    Played played = Play("workshop-finish.txt", data.Path());
    ASSERT_FALSE(HasFailure());
    const auto ids = Messages(played.lines);
    ASSERT_EQ(IndexOf(ids, "RUN") + 1, ids.size() - 1);  // RUN, then only the finish's STOP_GAME
    EXPECT_EQ(ids.back(), "STOP_GAME");
    bool fromFinish = false;
    for (const auto& line : played.lines)
        fromFinish =
            fromFinish || line == "{\"message\":\"STOP_GAME\",\"sender\":\"Course/Finish\"}";
    EXPECT_TRUE(fromFinish);
    auto* shared = Core::Managament::DataController(*played.runtime).GetData();
    EXPECT_TRUE(shared->LevelManager().IsWin);
    Engine::Node* car = played.runtime->Scenes().Find("Car");
    EXPECT_FALSE(car->GetComponent<Player::PlayerBase>()->IsDie());
    EXPECT_FALSE(played.runtime->Scenes().Find("Canvas/Construct")->ActiveSelf());
}
