/*
 * Counts the moves made while driving by the obstacle they come before, then compares their number
 * with the time that stretch takes at the given speed.
 */
#include "app/Solver/PaceCheck.h"

#include <cstdio>
#include <map>
#include <vector>

namespace App::Solver {

std::string PaceCheck::Check(const LevelPlan& plan, const SolvedPlan& solved, float speed) {
    // Guards the division below; the result then reads the same as a pass.
    if (speed <= 0.0f) return {};
    std::vector<const CourseItem*> obstacles;
    for (const CourseItem& item : plan.items)
        if (item.kind != "Pickup") obstacles.push_back(&item);
    std::map<size_t, int> count;  // obstacle index -> moves made in the stretch before it
    for (const Move& m : solved.moves) {
        if (m.atZ <= 0.0f) continue;
        // Takes the first obstacle at or beyond the move, so items must be in road order. Moves
        // past the last obstacle are not counted.
        for (size_t i = 0; i < obstacles.size(); ++i)
            if (obstacles[i]->at >= m.atZ) {
                ++count[i];
                break;
            }
    }
    for (const auto& [i, moves] : count) {
        const float from = i ? obstacles[i - 1]->at : 0.0f;
        // From 100 to 140 at speed 10 is 4 s: two moves fit, a third is reported.
        const float seconds = (obstacles[i]->at - from) / speed;
        if (static_cast<float>(moves) * kSecondsPerMove <= seconds) continue;
        char text[160];
        std::snprintf(text, sizeof text,
                      "%d moves in the %.1f s before the %s at %g (at most one per %g s)", moves,
                      seconds, obstacles[i]->kind.c_str(), obstacles[i]->at, kSecondsPerMove);
        // "1 moves" is the seven characters replaced.
        return moves == 1 ? std::string(text).replace(0, 7, "1 move") : text;
    }
    return {};
}

}  // namespace App::Solver
