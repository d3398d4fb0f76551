#pragma once
// What the benchmarks that close with ratios share: their repetitions interleave, so a busy
// machine weighs on both sides of a ratio alike, and the medians are kept for the ratios.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

// Keeps the median CPU time of each run, by its name ("name/args" where it has arguments).
class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[Name(run)] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

private:
    static std::string Name(const Run& run) {
        const auto& name = run.run_name;
        return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
    }
};

// Runs the benchmarks with their repetitions interleaved, into `reporter` when one is given.
inline void RunInterleaved(int argc, char** argv,
                           benchmark::BenchmarkReporter* reporter = nullptr) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (reporter)
        benchmark::RunSpecifiedBenchmarks(reporter);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

}  // namespace Bench
