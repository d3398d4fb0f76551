#pragma once
#include <string>

#include "app/Solver/LevelPlan.h"
#include "app/Solver/SolvedPlan.h"

namespace App::Solver {

// A solved plan as a scenario the scenario runner plays: START, DONE, each move once the car
// has reached its place, then through the win screen's two popups (NEXT saves the level won).
// Only the stable paths of the README's tables, and `wait-car`.
class ScenarioText {
public:
    static std::string Write(int level, const LevelPlan& plan, const SolvedPlan& solved);
    // The same, for a level reached by winning the one before in the same run: first what
    // that level's plan left on the car and in the tray goes onto the sell area, so the car
    // starts as its body, as the plan expects.
    static std::string WriteAfter(int level, const LevelPlan& plan, const SolvedPlan& solved,
                                  const SolvedPlan& before);

private:
    static std::string Text(int level, const LevelPlan& plan, const SolvedPlan& solved,
                            const SolvedPlan* before);
};

}  // namespace App::Solver
