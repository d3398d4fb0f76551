#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/Solver/CarState.h"
#include "app/Solver/LevelPlan.h"
#include "app/Solver/PartTable.h"
#include "app/Solver/SolvedPlan.h"

namespace App::Solver {

// Works out, from the rules alone, a way through a level for a car that starts as it is (the
// body alone, or the car a player arrives with), using what it has before asking for more:
// each obstacle needs a part that counters it in the place that meets it first (the ground
// cell under the body for sand, the cell in front for what stands on the road, any attached
// cell for a fall, a gun behind the body for a monster, or spares for its two strikes), put
// there after the obstacle before it is passed and once its pickup has given it. Where the
// rules leave a choice (which cell, which of two parts), `choices` picks the alternative per
// obstacle; the simulation tells which one works.
class MovePlanner {
public:
    MovePlanner(const PartTable& parts, const LevelPlan& plan, const CarState& start);

    SolvedPlan Plan(const std::map<size_t, int>& choices) const;
    // How many alternatives the obstacle at this course index has (1 when there is no choice).
    int Alternatives(size_t item) const;
    // The course index of the last obstacle at or before z (the one a lost run failed at).
    size_t ObstacleBefore(float z) const;

private:
    struct Slot {
        std::string cell;
        bool water = false;  // a hydrant behind the body puts the fire out from afar
    };
    std::vector<Slot> Slots(const std::string& kind) const;
    static std::string ObstacleType(const std::string& kind);
    static float Lead(const std::string& kind);

    const PartTable& _parts;
    const LevelPlan& _plan;
    const CarState& _start;
    int _trayCapacity;
};

}  // namespace App::Solver
