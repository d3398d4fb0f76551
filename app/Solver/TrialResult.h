#pragma once
#include <string>

namespace App::Solver {

// How one simulated run of a plan went.
struct TrialResult {
    bool won = false;          // the finish was crossed and NEXT saved the next level
    double playSeconds = 0.0;  // game time from the start to the finish line
    float carZ = 0.0f;         // where the car stood when the run ended
    std::string problem;       // the scenario's own failure line, if any
    float driveSpeed = 0.0f;   // the car's mean speed from its start to where the run ended
    std::string saved;         // the saved progress when the run was over (settings JSON)
};

}  // namespace App::Solver
