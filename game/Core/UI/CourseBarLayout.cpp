/*
 * Turns obstacle distances into marker centres, lanes and one common size. The input is sorted by
 * distance, laid out, and written back in the caller's order. The layout tries one full-size row
 * first and falls back to two lanes when the row does not fit or would shift a marker too far.
 * Both attempts use the same spreading step, which expects ascending places.
 */
#include "Core/UI/CourseBarLayout.h"

#include <algorithm>
#include <cmath>

namespace Core::UI {

std::vector<float> CourseBarLayout::Spread(const std::vector<float>& at, float lo, float hi,
                                           float step) {
    std::vector<float> x(at.begin(), at.end());
    for (size_t i = 1; i < x.size(); ++i) x[i] = std::max(x[i], x[i - 1] + step);
    if (x.empty()) return x;
    // Pushed past the finish, the tail comes back; the first stays at or after `lo`.
    x.back() = std::min(x.back(), hi);
    // Example with step 10 and hi 100: 90, 95, 100 became 90, 100, 110; the last is cut to 100 and
    // this pass gives 80, 90, 100.
    for (size_t i = x.size() - 1; i-- > 0;) x[i] = std::min(x[i], x[i + 1] - step);
    x.front() = std::max(x.front(), lo);
    // Raising the first to `lo` can bring it too near the second, so the forward push runs again.
    for (size_t i = 1; i < x.size(); ++i) x[i] = std::max(x[i], x[i - 1] + step);
    return x;
}

float CourseBarLayout::Largest(const std::vector<float>& at, const std::vector<float>& x) {
    float most = 0.0f;
    for (size_t i = 0; i < at.size(); ++i) most = std::max(most, std::abs(x[i] - at[i]));
    return most;
}

CourseBarLayout::Result CourseBarLayout::Place(const std::vector<float>& at, float width,
                                               float size, float laneSize, float gap) {
    // Two runs' markers at once (two START_GAMEs) come in two rows of course order.
    std::vector<size_t> order(at.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&at](size_t a, size_t b) { return at[a] < at[b]; });
    std::vector<float> sorted;
    for (size_t i : order) sorted.push_back(at[i]);
    const Result laid = PlaceSorted(sorted, width, size, laneSize, gap);
    // The copy keeps size and lanes; the loop then overwrites x and lane, since sorted place k
    // belongs to the caller's marker order[k].
    Result result = laid;
    for (size_t k = 0; k < order.size(); ++k) {
        result.x[order[k]] = laid.x[k];
        result.lane[order[k]] = laid.lane[k];
    }
    return result;
}

CourseBarLayout::Result CourseBarLayout::PlaceSorted(const std::vector<float>& at, float width,
                                                     float size, float laneSize, float gap) {
    Result one;
    one.size = size;
    one.lane.assign(at.size(), 0);
    if (at.empty()) return one;
    // Sorted input makes front and back the extremes; a marker outside the bar widens the range
    // instead of being pulled in.
    const float lo = std::min(at.front(), 0.0f), hi = std::max(at.back(), width);
    const float span = hi - lo;
    const size_t n = at.size();
    // The empty case has returned above, so the unsigned n - 1 cannot wrap.
    const bool oneFits = (n - 1) * (size + gap) <= span;
    if (oneFits) {
        one.x = Spread(at, lo, hi, size + gap);
        if (Largest(at, one.x) <= size) return one;
    }

    Result two;
    two.lanes = 2;
    const size_t perLane = (n + 1) / 2;
    // An odd count gives lane 0 the extra marker. For 5 markers, span 100 and gap 2, three share a
    // lane: 100 / 2 - 2 = 48, unless laneSize is smaller.
    two.size =
        perLane > 1 ? std::min(laneSize, span / static_cast<float>(perLane - 1) - gap) : laneSize;
    two.size = std::max(two.size, 1.0f);
    two.x.resize(n);
    two.lane.resize(n);
    for (int lane = 0; lane < 2; ++lane) {
        std::vector<float> mine;
        for (size_t i = lane; i < n; i += 2) mine.push_back(at[i]);
        const std::vector<float> x = Spread(mine, lo, hi, two.size + gap);
        for (size_t k = 0, i = lane; i < n; ++k, i += 2) {
            two.x[i] = x[k];
            two.lane[i] = lane;
        }
    }
    // Two lanes must reduce the largest shift to be worth the smaller markers; a tie keeps the
    // single row.
    if (oneFits && Largest(at, one.x) <= Largest(at, two.x)) return one;
    return two;
}

}  // namespace Core::UI
