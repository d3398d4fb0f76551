#pragma once
#include <string>

namespace App::Solver {

// One entry of a level plan's course, in the plan's words: what stands where, and for a
// pickup, which part it gives.
struct CourseItem {
    std::string kind;  // Sand, Fire, Rock, Barrier, Fall, Enemy, Pickup
    float at = 0.0f;   // distance along the road
    std::string part;  // a pickup's part, by the catalogue's kind (Wheel, Ramp, ...)
    std::string name;  // the node's name in the course
    int money = 10;    // what clearing it pays (the plan's own default unless it sets one)
};

}  // namespace App::Solver
