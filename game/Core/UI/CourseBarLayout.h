#pragma once
#include <vector>

namespace Core::UI {

// Where the course bar's markers go. Each stands at its obstacle's distance while they fit;
// markers that would overlap are pushed apart in course order, and a crowded course takes a
// second lane (every other marker) at a smaller size, shrunk further only when even two lanes
// are full. No two markers ever overlap.
class CourseBarLayout {
public:
    struct Result {
        float size = 0.0f;      // each marker's width and height
        int lanes = 1;          // 1: on the bar; 2: lane 0 above its middle, lane 1 below
        std::vector<float> x;   // each marker's centre along the bar
        std::vector<int> lane;  // each marker's lane
    };

    // `at`: each marker's place along a bar of `width` (0 = start, `width` = finish), in any
    // order; `size` the markers' full size, `laneSize` their largest in two lanes.
    static Result Place(const std::vector<float>& at, float width, float size, float laneSize,
                        float gap);

private:
    static Result PlaceSorted(const std::vector<float>& at, float width, float size, float laneSize,
                              float gap);
    // One lane's centres at least `step` apart, each as near its place as that allows.
    static std::vector<float> Spread(const std::vector<float>& at, float lo, float hi, float step);
    static float Largest(const std::vector<float>& at, const std::vector<float>& x);
};

}  // namespace Core::UI
