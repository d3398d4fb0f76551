#pragma once
#include <functional>
#include <map>
#include <string>

namespace App::Solver {

// Shares the levels' body-alone measures among forked processes: each measure stands on its
// own (the weakest state of its level), so they need not wait for one another as the
// arriving chain does. The results come back in level order, the same as solved in turn; a
// level a worker could not return is missing from the map, for the caller to solve itself.
class BodyWorkers {
public:
    struct Result {
        bool solved = false;
        std::string words;     // what the solver's line says of the measure
        std::string scenario;  // the plan, or the last one tried when it was lost
    };
    using SolveOne = std::function<Result(int level)>;

    static std::map<int, Result> Run(int levels, int jobs, const SolveOne& solve);

private:
    static std::string Encode(int level, const Result& r);
    static void Decode(const std::string& text, std::map<int, Result>& out);
};

}  // namespace App::Solver
