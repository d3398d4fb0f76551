/*
 * Registers four scenario commands with a script runner, each a small record whose lambda runs
 * when its line is reached. Three of them act at once on the runtime given by the context; the
 * message one leaves a subscription behind that keeps printing while later lines run. Results go
 * to the context's stream as one JSON object per line, and failures go through its Fail.
 */
#include "app/WorkshopScriptCommands.h"

#include <memory>
#include <string>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/MessageService.h"
#include "Core/Notify/StateGame.h"
#include "Details/Detail3DView.h"
#include "Player/PlayerBase.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"
#include "engine/Reactive/MessageBroker.h"

namespace App {

namespace {

using Core::Notify::MessageService;
using Core::Notify::StateGame;

// Looks the id up in the enum's name table by linear search; a value without an entry is written
// as its number, so the message still shows up in the output.
std::string MessageName(StateGame id) {
    for (auto& [value, name] : Engine::EnumNames<StateGame>::table)
        if (value == id) return name;
    return std::to_string(static_cast<int>(id));
}

// The message watch of a script; it ends with the script runner.
struct Watch {
    Engine::Reactive::ScopedSubscription messages;
};

// Reports the failure itself when there is no Data, so callers just test for null and do nothing
// more.
Core::Managament::Data* SharedData(ScriptRunner::Context& ctx) {
    auto* data = Core::Managament::DataController(ctx.runtime).GetData();
    if (!data) ctx.Fail("no shared Data (\"Data/Database\")");
    return data;
}

ScriptRunner::Command OpenWorkshop() {
    return {0, 0, "", nullptr, [](ScriptRunner::Context& ctx, const ScriptLine&) {
                if (auto* data = SharedData(ctx))
                    data->SceneController().Load(Core::Managament::SceneController::WorkshopScene);
                // The load at the end of this frame, the start steps in the next, the driver's seat
                // after.
                ctx.WaitFrames(3);
            }};
}

// The watch is shared with the lambda because the subscription must outlive the call that makes
// it. Messages published before this command runs are not printed.
ScriptRunner::Command Messages(std::shared_ptr<Watch> watch) {
    return {0, 0, "", nullptr, [watch](ScriptRunner::Context& ctx, const ScriptLine&) {
                // A repeated command keeps the running subscription; a second one would print
                // every message twice.
                if (!watch->messages.IsEnded()) return;
                // The handler runs after this call has returned, so it captures the stream's
                // address and not the context; the stream must outlive the subscription.
                std::ostream* out = &ctx.out;
                watch->messages = ctx.runtime.Broker().Receive<MessageService>().Subscribe(
                    [out](const MessageService& m) {
                        // The sender can be null, in which case the path is printed as an empty
                        // string.
                        const Engine::Component* sender = m.Sender().Get();
                        *out << "{\"message\":\"" << MessageName(m.ID()) << "\",\"sender\":\""
                             << (sender ? sender->GetNode().Path() : std::string()) << "\"}\n";
                    });
            }};
}

ScriptRunner::Command Money() {
    return {0, 0, "", nullptr, [](ScriptRunner::Context& ctx, const ScriptLine&) {
                if (auto* data = SharedData(ctx))
                    ctx.out << "{\"money\":" << data->LevelManager().Money.Value() << "}\n";
            }};
}

ScriptRunner::Command Hit() {
    return {0, 1, "[PATH]", nullptr, [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                Player::PlayerBase* player = nullptr;
                ctx.runtime.ForEachComponent([&player](Engine::Component& c) {
                    // The visit goes on through the remaining components, so this test is what
                    // keeps the first match.
                    if (!player) player = dynamic_cast<Player::PlayerBase*>(&c);
                });
                if (!player) {
                    ctx.Fail("no first-set player (PlayerBase) in the scene");
                    return;
                }
                // Without a path the player's own SetDamage overload is used; with one, the hit
                // goes to the Detail3DView on that node.
                if (line.args.empty()) {
                    player->SetDamage();
                    return;
                }
                Engine::Node* node = ctx.FindNode(line.args[0]);
                if (!node) return;
                auto* view = node->GetComponent<Details::Detail3DView>();
                if (!view) {
                    ctx.Fail("\"" + line.args[0] + "\" is not a part's model (no Detail3DView)");
                    return;
                }
                player->SetDamage(view);
            }};
}

}  // namespace

void AddWorkshopScriptCommands(ScriptRunner& script) {
    script.AddCommand("workshop", OpenWorkshop());
    script.AddCommand("dump-messages", Messages(std::make_shared<Watch>()));
    script.AddCommand("money", Money());
    script.AddCommand("hit", Hit());
}

}  // namespace App
