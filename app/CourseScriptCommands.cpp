#include "app/CourseScriptCommands.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/MessageService.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Player/Player.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace App {

namespace {

ScriptRunner::Command NextLevel() {
    return {0, 0, "", nullptr, [](ScriptRunner::Context& ctx, const ScriptLine&) {
                auto* data = Core::Managament::DataController(ctx.runtime).GetData();
                if (!data) {
                    ctx.Fail("no shared data");
                    return;
                }
                auto& level = data->LevelManager().Level;
                if (level.Value() + 1 >= ctx.runtime.Scenes().SceneCount()) {
                    ctx.Fail("level " + std::to_string(level.Value()) + " is the last one");
                    return;
                }
                level = level.Value() + 1;
                data->Save();
                ctx.runtime.Scenes().LoadScene(level.Value());
                // The new scene is built at the end of this frame and starts in the next.
                ctx.WaitFrames(2);
            }};
}

const char* MessageName(Core::Notify::StateGame id) {
    using Core::Notify::StateGame;
    switch (id) {
        case StateGame::START_GAME:
            return "START_GAME";
        case StateGame::STOP_GAME:
            return "STOP_GAME";
        case StateGame::RUN:
            return "RUN";
        case StateGame::DONE:
            return "DONE";
        case StateGame::UNDONE:
            return "UNDONE";
        case StateGame::PICKUP:
            return "PICKUP";
        case StateGame::SELL:
            return "SELL";
        case StateGame::DIE:
            return "DIE";
    }
    return "?";
}

std::string Number(float z) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", z);
    return text;
}

std::string Seconds(double t) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", t);
    return text;
}

// From here on every game message is logged: "Message: DIE from Sand1 at 7.52 s".
ScriptRunner::Command Messages() {
    // Held by the command, which the runner keeps past the runtime's end.
    auto listening = std::make_shared<Engine::Reactive::SubscriptionBag>();
    return {0, 0, "", nullptr, [listening](ScriptRunner::Context& ctx, const ScriptLine&) {
                Engine::Runtime& runtime = ctx.runtime;
                Engine::Log& log = runtime.GetLog();
                ctx.runtime.Broker().Receive<Core::Notify::MessageService>().Subscribe(
                    *listening, [&log, &runtime](const Core::Notify::MessageService& m) {
                        const Engine::Component* sender = m.Sender().Get();
                        std::string from =
                            sender && sender->NodePtr() ? sender->GetNode().Name() : "nobody";
                        log.Info(std::string("Message: ") + MessageName(m.ID()) + " from " + from +
                                 " at " + Seconds(runtime.GetTime().time));
                    });
            }};
}

// Puts a new part of that id into the tray, as a pickup does; refused when it is full.
ScriptRunner::Command TrayAdd() {
    return {1, 1, "PARTID",
            [](const ScriptLine& line) -> std::string {
                char* end = nullptr;
                const long id = std::strtol(line.args[0].c_str(), &end, 10);
                if (line.args[0].empty() || *end != '\0' || id < 0 || id > 1000000)
                    return "\"" + line.args[0] + "\" is not a part id";
                return {};
            },
            [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                auto* data = Core::Managament::DataController(ctx.runtime).GetData();
                New::Player::Player* player =
                    data ? data->LevelManager().Player.Value().Get() : nullptr;
                if (!player || !player->detailInventory) {
                    ctx.Fail("no player vehicle with a tray in the scene");
                    return;
                }
                if (!player->detailInventory->CanAdd()) {
                    ctx.Fail("the tray is full");
                    return;
                }
                if (auto* part = player->CreateDetail(std::stoi(line.args[0])))
                    player->detailInventory->Add(part);
            }};
}

// Game time a wait for the car may last: a car that stopped short ends the script, not the run.
constexpr double kCarWaitLimit = 3600.0;

// One look a frame at the car until it has reached z; fails when the run is lost first, or
// when the car stands short of z for the whole limit.
void PollCar(ScriptRunner::Context& ctx, float z, double deadline) {
    Engine::Node* car = ctx.FindNode("Player/Car");
    if (!car || car->Position().z >= z) return;
    auto* data = Core::Managament::DataController(ctx.runtime).GetData();
    auto* player = data ? data->LevelManager().Player.Value().Get() : nullptr;
    if (player && player->IsDie()) {
        ctx.Fail("the run was lost with the car at z " + Number(car->Position().z));
        return;
    }
    if (ctx.runtime.GetTime().time > deadline) {
        ctx.Fail("the car never reached z " + Number(z));
        return;
    }
    ctx.WaitFrames(1);
    ctx.Then([z, deadline](ScriptRunner::Context& next) { PollCar(next, z, deadline); });
}

// Lets frames run until the car has reached Z along the course.
ScriptRunner::Command WaitCar() {
    return {1, 1, "Z",
            [](const ScriptLine& line) -> std::string {
                char* end = nullptr;
                const double z = std::strtod(line.args[0].c_str(), &end);
                if (line.args[0].empty() || *end != '\0' || !(z >= -1000000.0 && z <= 1000000.0))
                    return "\"" + line.args[0] + "\" is not a distance";
                return {};
            },
            [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                PollCar(ctx, std::stof(line.args[0]), ctx.runtime.GetTime().time + kCarWaitLimit);
            }};
}

}  // namespace

void AddCourseScriptCommands(ScriptRunner& script) {
    script.AddCommand("next-level", NextLevel());
    script.AddCommand("messages", Messages());
    script.AddCommand("tray-add", TrayAdd());
    script.AddCommand("wait-car", WaitCar());
}

}  // namespace App
