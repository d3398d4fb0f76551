#pragma once

namespace App {

class ScriptRunner;

// The game's own scenario commands (see the README, "Scenarios"):
//   publish ID                       publishes a game message (RUN, STOP_GAME, START_GAME...)
//   grid-body PARTID                 puts a car body into the grid's two centre cells
//   grid-add ROW COL PARTID [nocheck]  puts a new part into a cell, through the attachment check
// The grid commands act on the first vehicle grid of the active scene.
void AddGameScriptCommands(ScriptRunner& script);

}  // namespace App
