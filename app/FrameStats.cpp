/*
 * Collects timing samples pass by pass and reduces them to percentiles at the end. BeginFrame
 * zeroes the running sums, the Begin/End pairs in between add to them, and EndFrame appends the
 * sums to the series that Print reads. A call outside a BeginFrame/EndFrame pair is therefore lost
 * or lands in the wrong pass. When disabled, these methods return before reading a clock.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace App {

FrameStats::FrameStats(bool enabled) : _enabled(enabled) {
    if (!_enabled) return;
    // Room for an hour at 60 fps up front, so recording does not allocate as the run goes.
    for (auto* v : {&_wall, &_cpu, &_renderWall, &_swapWall, &_draws, &_uiDraws})
        v->reserve(216000);
}

// CPU time of the calling thread alone: sleeping and work on other threads do not count, and
// BeginStep and EndStep must run on the same thread for their difference to mean anything.
double FrameStats::ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void FrameStats::BeginFrame() {
    if (!_enabled) return;
    _frameStart = std::chrono::steady_clock::now();
    _stepCpu = 0.0;
    _render = _swap = 0.0;
    _drawCalls = _uiDrawCalls = 0;
}

void FrameStats::BeginStep() {
    if (!_enabled) return;
    _stepStart = ThreadCpuSeconds();
}

void FrameStats::EndStep() {
    if (!_enabled) return;
    // Adds up, since one pass may run several fixed frames: three steps of 2 ms make one 6 ms
    // sample.
    _stepCpu += ThreadCpuSeconds() - _stepStart;
}

// Shares its start time with BeginSwap, so EndRender must come before the swap begins.
void FrameStats::BeginRender() {
    if (_enabled) _partStart = std::chrono::steady_clock::now();
}

void FrameStats::EndRender(int drawCalls, int uiDrawCalls) {
    if (!_enabled) return;
    _render += std::chrono::duration<double>(std::chrono::steady_clock::now() - _partStart).count();
    _drawCalls += drawCalls;
    _uiDrawCalls += uiDrawCalls;
}

void FrameStats::BeginSwap() {
    if (_enabled) _partStart = std::chrono::steady_clock::now();
}

void FrameStats::EndSwap() {
    if (!_enabled) return;
    _swap += std::chrono::duration<double>(std::chrono::steady_clock::now() - _partStart).count();
}

void FrameStats::EndFrame() {
    if (!_enabled) return;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - _frameStart;
    _wall.push_back(wall.count());
    _cpu.push_back(_stepCpu);
    // An unchanged pass still counts in the wall and CPU series but adds no zeros to the drawing
    // ones: 100 passes with 40 unchanged leave 100 and 60 samples. The flag is cleared here, ready
    // for the next pass.
    if (_passUnchanged) {
        _passUnchanged = false;
        return;
    }
    _renderWall.push_back(_render);
    _swapWall.push_back(_swap);
    _draws.push_back(_drawCalls);
    _uiDraws.push_back(_uiDrawCalls);
}

// Takes a copy because nth_element reorders it.
double FrameStats::Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    // Nearest rank: the smallest value with at least that fraction of frames at or below it.
    const size_t rank =
        static_cast<size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    // Five values at 0.5 give rank 3, index 2; a fraction of 0 is lifted to rank 1, and 1.0 picks
    // the largest.
    const size_t index = std::clamp<size_t>(rank, 1, values.size()) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

void FrameStats::Print(std::ostream& out) const {
    char line[256];
    std::snprintf(line, sizeof line,
                  "Frame stats: %zu frames; frame (wall clock) median %.3f ms, p99 %.3f ms; "
                  "our part (CPU) median %.3f ms, p99 %.3f ms\n",
                  _wall.size(), Percentile(_wall, 0.5) * 1e3, Percentile(_wall, 0.99) * 1e3,
                  Percentile(_cpu, 0.5) * 1e3, Percentile(_cpu, 0.99) * 1e3);
    out << line;
    std::snprintf(
        line, sizeof line,
        "Frame parts: rendering (wall clock) median %.3f ms, p99 %.3f ms; swap (wall "
        "clock) median %.3f ms, p99 %.3f ms; draw calls median %.0f (the UI's %.0f), most %.0f\n",
        Percentile(_renderWall, 0.5) * 1e3, Percentile(_renderWall, 0.99) * 1e3,
        Percentile(_swapWall, 0.5) * 1e3, Percentile(_swapWall, 0.99) * 1e3,
        Percentile(_draws, 0.5), Percentile(_uiDraws, 0.5), Percentile(_draws, 1.0));
    out << line;
    // Unchanged() counts at once, a pass only at EndFrame, and even when disabled; without the cap
    // the unsigned subtraction below could wrap around.
    const size_t skipped = std::min(_unchangedFrames, _wall.size());
    std::snprintf(line, sizeof line, "Frames drawn: %zu, skipped as unchanged: %zu\n",
                  _wall.size() - skipped, skipped);
    out << line;
}

}  // namespace App
