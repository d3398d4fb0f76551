#pragma once

namespace App {

class ScriptRunner;

// The scenario command of the game playing itself: `finger` (docs/CAMPAIGN.md).
void AddDemoScriptCommands(ScriptRunner& script);

}  // namespace App
