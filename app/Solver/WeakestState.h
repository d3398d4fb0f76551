#pragma once
#include <string>

namespace App::Solver {

// The saved progress of the weakest player who can stand at a level: that level, the car's
// body alone (empty tray and grid records), no coins, the smallest tray, the tutorial done.
// Level 1 is only ever played from a new game: nothing is saved before it is won.
class WeakestState {
public:
    static std::string SettingsJson(int level);
    // A new game's saved progress: nothing stored yet, so the game's own defaults (level 1,
    // the tutorial, the one starting part in the tray).
    static std::string NewGame();
};

}  // namespace App::Solver
