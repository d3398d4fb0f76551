#pragma once
#include <chrono>
#include <ctime>
#include <ostream>
#include <vector>

namespace App {

// Frame times of a run, for --frame-stats: the wall clock of each whole frame (events, pacing,
// the step, presenting) and the CPU time of our own part of it (the runtime's step on the main
// thread). Printed at exit as the frame count with the median and the 99th percentile.
class FrameStats {
public:
    // A run without --frame-stats keeps nothing.
    explicit FrameStats(bool enabled);
    void BeginFrame();
    void BeginStep();
    void EndStep();
    void EndFrame();
    void Print(std::ostream& out) const;
    size_t Frames() const { return _wall.size(); }

private:
    static double ThreadCpuSeconds();
    static double Percentile(std::vector<double> values, double fraction);

    bool _enabled;
    std::chrono::steady_clock::time_point _frameStart;
    double _stepStart = 0.0;
    double _stepCpu = 0.0;
    std::vector<double> _wall;  // seconds
    std::vector<double> _cpu;
};

}  // namespace App
