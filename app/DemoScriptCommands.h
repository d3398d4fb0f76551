#pragma once

namespace App {

class ScriptRunner;

// The scenario command of the game playing itself: `finger` (README, "The campaign").
void AddDemoScriptCommands(ScriptRunner& script);

}  // namespace App
