/*
 * Builds scenario commands that publish game messages, put parts on the player's grid, change the
 * coins and print started sounds. Each factory returns a command made of its least and greatest
 * argument count, a usage text, an argument check and an action. The check returns an error text,
 * empty when the line is fine; the action parses the words again and ignores the parse result, so
 * it relies on the check having passed. Problems that depend on the running game are reported
 * through ctx.Fail.
 */
#include "app/GameScriptCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/MessageService.h"
#include "Core/Notify/StateGame.h"
#include "Details/DetailData.h"
#include "New/Detail/Detail.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/PartFactory.h"
#include "New/Player/Player.h"
#include "app/ScriptRunner.h"
#include "app/WorkshopScriptCommands.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/Runtime.h"

namespace App {

namespace {

using Core::Notify::MessageService;
using Core::Notify::StateGame;
using New::Detail::Detail;
using New::Inventory::GridInventory;

// A message id by the enumeration's own names.
bool MessageId(const std::string& word, StateGame& id) {
    // The match is exact, including case; id keeps its old value when no name fits.
    for (auto& [value, name] : Engine::EnumNames<StateGame>::table)
        if (word == name) {
            id = value;
            return true;
        }
    return false;
}

// Accepts a word only if strtol consumes it whole, so "12x" is refused. The range of a million
// either way also rejects overflow, which strtol returns as the limits of long, and keeps the cast
// to int lossless. On failure value is untouched.
bool WholeNumber(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (end != word.c_str() + word.size() || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

// Checks only the first `count` words, so grid-add can pass 3 and leave its optional fourth word
// alone.
std::string CheckNumbers(const ScriptLine& line, size_t count) {
    int v = 0;
    for (size_t i = 0; i < count && i < line.args.size(); ++i)
        if (!WholeNumber(line.args[i], v)) return "\"" + line.args[i] + "\" is not a whole number";
    return {};
}

// The level's player vehicle, whose factory makes the scenario's parts as it makes its own.
New::Player::Player* FindPlayer(ScriptRunner::Context& ctx) {
    auto* data = Core::Managament::DataController(ctx.runtime).GetData();
    auto* player = data ? data->LevelManager().Player.Value().Get() : nullptr;
    // Failure is reported here, so callers just return on null. A player without a grid counts as
    // none, which lets callers use gridInventory without testing it.
    if (!player || !player->gridInventory) ctx.Fail("no player vehicle in the scene");
    return player && player->gridInventory ? player : nullptr;
}

// Reports its own failure too; on null the callers only skip the placing.
Detail* MakePart(ScriptRunner::Context& ctx, New::Player::Player& player, int id) {
    Detail* part = player.CreateDetail(id);
    if (!part) ctx.Fail("part " + std::to_string(id) + " cannot be made (see the log)");
    return part;
}

ScriptRunner::Command Publish() {
    return {1, 1, "ID",
            [](const ScriptLine& line) -> std::string {
                StateGame id;
                return MessageId(line.args[0], id) ? std::string()
                                                   : "unknown message \"" + line.args[0] + "\"";
            },
            [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                // The starting value is a placeholder that the lookup replaces, since the check
                // has already found the name in the same table.
                StateGame id = StateGame::START_GAME;
                MessageId(line.args[0], id);
                // The message carries no sender, as no component sent it.
                ctx.runtime.Broker().Publish(MessageService::Create(nullptr, id));
            }};
}

ScriptRunner::Command GridBody() {
    return {1, 1, "PARTID", [](const ScriptLine& line) { return CheckNumbers(line, 1); },
            [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                New::Player::Player* player = FindPlayer(ctx);
                if (!player) return;
                int id = 0;
                WholeNumber(line.args[0], id);
                if (Detail* body = MakePart(ctx, *player, id))
                    New::Player::PartFactory::PlaceBody(*player->gridInventory, *body);
            }};
}

ScriptRunner::Command GridAdd() {
    return {
        3, 4, "ROW COL PARTID [nocheck]",
        [](const ScriptLine& line) -> std::string {
            // A fourth word may only be "nocheck", which is why the action can test the argument
            // count alone.
            if (line.args.size() == 4 && line.args[3] != "nocheck") return "expected \"nocheck\"";
            return CheckNumbers(line, 3);
        },
        [](ScriptRunner::Context& ctx, const ScriptLine& line) {
            New::Player::Player* player = FindPlayer(ctx);
            if (!player) return;
            GridInventory* grid = player->gridInventory.Get();
            int row = 0, col = 0, id = 0;
            WholeNumber(line.args[0], row);
            WholeNumber(line.args[1], col);
            WholeNumber(line.args[2], id);
            // The cell is tested before the part is made, so a bad position does not leave a new
            // part with nowhere to go.
            if (!grid->Contains(row, col)) {
                ctx.Fail("cell [" + line.args[0] + ", " + line.args[1] + "] is outside the grid");
                return;
            }
            if (Detail* part = MakePart(ctx, *player, id))
                grid->Add(row, col, part, 0.0f, line.args.size() == 4);
        }};
}

// Gives the player coins (a negative number takes them), as a level's pickups would.
ScriptRunner::Command Coins() {
    return {1, 1, "N", [](const ScriptLine& line) { return CheckNumbers(line, 1); },
            [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                auto* data = Core::Managament::DataController(ctx.runtime).GetData();
                if (!data) {
                    ctx.Fail("no shared data");
                    return;
                }
                int coins = 0;
                WholeNumber(line.args[0], coins);
                auto& money = data->LevelManager().Money;
                // The total stops at zero: with 30 coins, -50 leaves 0, not -20.
                money = std::max(0, money.Value() + coins);
            }};
}

// Every sound started since the last call, one JSON line each (the run keeps the record
// from its start when the script uses this command).
ScriptRunner::Command Sounds() {
    return {0, 0, "", nullptr, [](ScriptRunner::Context& ctx, const ScriptLine&) {
                auto* mixer = Engine::Audio::Mixer::Of(ctx.runtime);
                // Without a mixer the command prints nothing and the script carries on.
                if (!mixer) return;
                // Keeps three decimals: 0.12345 becomes 123.45, rounds to 123 and is written as
                // 0.123.
                auto rounded = [](double v) { return std::round(v * 1000.0) / 1000.0; };
                for (const auto& started : mixer->TakeLog()) {
                    Engine::Json line;
                    line["name"] = started.name;
                    line["node"] = started.node;
                    line["volume"] = rounded(started.volume);
                    line["pitch"] = rounded(started.pitch);
                    line["time"] = rounded(started.time);
                    ctx.out << line.dump() << "\n";
                }
            }};
}

}  // namespace

// Registers the workshop commands on the same runner as well, so one call adds both sets.
void AddGameScriptCommands(ScriptRunner& script) {
    script.AddCommand("publish", Publish());
    script.AddCommand("grid-body", GridBody());
    script.AddCommand("grid-add", GridAdd());
    script.AddCommand("coins", Coins());
    script.AddCommand("sounds", Sounds());
    AddWorkshopScriptCommands(script);
}

}  // namespace App
