#pragma once
#include <string>
#include <vector>

#include "app/Solver/Move.h"

namespace App::Solver {

// What the planner worked out for one level: the moves in course order, or why there are none.
struct SolvedPlan {
    std::vector<Move> moves;
    int partsPlaced = 0;
    std::string failure;  // empty when the moves should win
    // What the car keeps at the finish (saved for the next level): the cells it fills, and
    // the tray's parts by kind.
    std::vector<std::string> keptOnGrid, keptInTray;
    bool Found() const { return failure.empty(); }
};

}  // namespace App::Solver
