#pragma once

namespace App {

class ScriptRunner;

// The game's own scenario commands (see docs/SCENARIOS.md):
//   publish ID                       publishes a game message (RUN, STOP_GAME, START_GAME...)
//   grid-body PARTID                 puts a car body into the grid's two centre cells
//   grid-add ROW COL PARTID [nocheck]  puts a new part into a cell, through the attachment check
//   coins N                          gives the player N coins
// The grid commands act on the level's player vehicle, which makes the parts.
void AddGameScriptCommands(ScriptRunner& script);

}  // namespace App
