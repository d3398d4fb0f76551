#pragma once
#include <chrono>
#include <ctime>
#include <ostream>
#include <vector>

namespace App {

// Frame times of a run, for --frame-stats: the wall clock of each whole frame (events, pacing,
// the step, presenting) and its parts: the CPU time of the game's own step (the fixed frames,
// no drawing), the wall clock of rendering (our renderer and the GL driver under it) and of
// the swap. Printed at exit as the frame count with the medians and the 99th percentiles,
// the draw calls of a drawn frame, and how many passes drew and how many showed nothing new.
class FrameStats {
public:
    // A run without --frame-stats keeps nothing.
    explicit FrameStats(bool enabled);
    void BeginFrame();
    void BeginStep();
    void EndStep();
    void BeginRender();
    void EndRender(int drawCalls, int uiDrawCalls);
    void BeginSwap();
    void EndSwap();
    // The pass showed nothing new: nothing drawn, nothing swapped.
    void Unchanged() {
        ++_unchangedFrames;
        _passUnchanged = true;
    }
    void EndFrame();
    void Print(std::ostream& out) const;
    size_t Frames() const { return _wall.size(); }
    size_t UnchangedFrames() const { return _unchangedFrames; }

private:
    static double ThreadCpuSeconds();
    static double Percentile(std::vector<double> values, double fraction);

    bool _enabled;
    std::chrono::steady_clock::time_point _frameStart;
    double _stepStart = 0.0;
    double _stepCpu = 0.0;
    std::chrono::steady_clock::time_point _partStart;
    double _render = 0.0;
    double _swap = 0.0;
    int _drawCalls = 0;
    int _uiDrawCalls = 0;
    size_t _unchangedFrames = 0;
    bool _passUnchanged = false;  // the parts' figures are of drawn frames alone
    std::vector<double> _wall;    // seconds
    std::vector<double> _cpu;
    std::vector<double> _renderWall;
    std::vector<double> _swapWall;
    std::vector<double> _draws;
    std::vector<double> _uiDraws;
};

}  // namespace App
