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
    bool Found() const { return failure.empty(); }
};

}  // namespace App::Solver
