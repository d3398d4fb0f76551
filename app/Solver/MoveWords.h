#pragma once
#include <string>
#include <vector>

#include "app/Solver/LevelPlan.h"
#include "app/Solver/Move.h"

namespace App::Solver {

// A plan's moves in a player's words, grouped by what they are for: "a Drill to the front
// before the rock at 140".
class MoveWords {
public:
    static std::string Describe(const std::vector<Move>& moves, const LevelPlan& plan);

private:
    static std::string Place(const std::string& cell);
    static std::string One(const Move& m);
    static std::string Target(const CourseItem& item);
};

}  // namespace App::Solver
