#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/Solver/PartTable.h"

namespace App::Solver {

// The car a level starts with, in the planner's words: what stands in which cell and what
// waits in the tray (by kind), the tray's room and the coins. The body alone has none of it.
struct CarState {
    std::map<std::string, std::string> grid;  // "Cell_<row>_<col>" -> part kind
    std::vector<std::string> tray;
    int trayLevel = 0;
    int money = 0;

    // Reads saved progress (a settings file's text) the way the game's load does: a missing
    // tray record is the new game's one part, a missing grid record the body alone.
    static bool FromSettings(const std::string& json, const PartTable& parts, CarState& car,
                             std::string& error);
};

}  // namespace App::Solver
