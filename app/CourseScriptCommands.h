#pragma once

namespace App {

class ScriptRunner;

// Scenario commands for playing the course through (see docs/SCENARIOS.md):
//   next-level   what the win screen's next button does: level + 1, progress saved (the
//                tray and the grid with it), the next level's scene loaded
void AddCourseScriptCommands(ScriptRunner& script);

}  // namespace App
