#pragma once
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/Solver/LevelPlan.h"
#include "app/Solver/PartTable.h"
#include "app/Solver/SolvedPlan.h"

namespace App::Solver {

// `scrapdash --solve N|all`: for each level asked for, works out from the rules how the body
// alone wins it with that level's own pickups, confirms the plan by playing it headless, and
// prints one line. With a plan folder, writes each winning plan as a scenario beside the saved
// progress it starts from. Exit code 0 when every level asked for is winnable, else 1.
class CampaignSolver {
public:
    CampaignSolver(std::filesystem::path contentDir, std::filesystem::path planOut,
                   std::ostream& out, std::ostream& err);

    // level 0: every level of the build list.
    int Run(int level);

private:
    // The winning plan, or nothing when the level cannot be won.
    std::optional<SolvedPlan> Solve(int level, LevelPlan& plan);
    bool WritePlan(int level, const std::string& scenario);
    bool WriteFile(const std::filesystem::path& file, const std::string& text);

    std::filesystem::path _contentDir;
    std::filesystem::path _planOut;
    std::ostream& _out;
    std::ostream& _err;
    PartTable _parts;
};

}  // namespace App::Solver
