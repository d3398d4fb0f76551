#pragma once
#include <string>

#include "app/Solver/LevelPlan.h"
#include "app/Solver/SolvedPlan.h"

namespace App::Solver {

// What a player can do between one obstacle and the next: at most one move per two seconds
// of the drive there (the warning shows 2.5 s ahead of each). Moves made before the car
// starts are building, and take no time from the drive.
class PaceCheck {
public:
    static constexpr float kSecondsPerMove = 2.0f;

    // Empty when every stretch of the road leaves time enough, else the tightest one said.
    static std::string Check(const LevelPlan& plan, const SolvedPlan& solved, float speed);
};

}  // namespace App::Solver
