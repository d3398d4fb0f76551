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
    // The same for the car a player arrives with: the moves due before the car starts are
    // made while building, before DONE.
    static std::string WriteArriving(int level, const LevelPlan& plan, const SolvedPlan& solved);

private:
    static std::string Text(int level, const LevelPlan& plan, const SolvedPlan& solved,
                            bool arriving);
    static std::string MoveText(const Move& m);
};

}  // namespace App::Solver
