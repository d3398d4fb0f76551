#pragma once
#include <cstddef>

namespace App::Levels {

// What a level plan may hold, the same for the campaign's plans, a player's own levels, share
// codes and the daily level (docs/LEVELS.md lists them).
struct PlanBounds {
    static constexpr double kShortestRoad = 20;  // "finish"
    static constexpr double kLongestRoad = 5000;
    static constexpr double kFirstItem = 5;      // "at" from here...
    static constexpr double kClearOfFinish = 4;  // ...to this short of the finish
    static constexpr size_t kMostItems = 500;    // "course" and "scenery" each
    static constexpr int kMostMoney = 10000;     // coins one obstacle pays
    static constexpr size_t kLongestTitle = 40;  // characters (bytes of UTF-8)
    static constexpr double kLowestCrate = 0.5, kHighestCrate = 6;  // a crate's "height"
    static constexpr double kGap = 6.0;              // a Fall's length along the road
    static constexpr double kRoadStart = -10.0;      // where the road begins
    static constexpr double kRoadPastFinish = 14.0;  // how far it runs on
    static constexpr int kDefaultMoney = 10;
};

}  // namespace App::Levels
