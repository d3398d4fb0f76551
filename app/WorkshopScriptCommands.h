#pragma once

namespace App {

class ScriptRunner;

// Scenario commands for the workshop, the first construction set's bench: open it, follow
// the game's messages and coins, and hit the car through the first set's player.
void AddWorkshopScriptCommands(ScriptRunner& script);

}  // namespace App
