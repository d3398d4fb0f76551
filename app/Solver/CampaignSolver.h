#pragma once
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "app/Levels/LevelBuilder.h"
#include "app/Solver/LevelPlan.h"
#include "app/Solver/MovePlanner.h"
#include "app/Solver/PartTable.h"
#include "app/Solver/SolvedPlan.h"
#include "app/Solver/TrialResult.h"

namespace App::Solver {

// `scrapdash --solve N|all`: for each level asked for, two measures, each worked out from the
// rules and confirmed by playing the plan headless. From the body alone: the weakest state a
// player can reach the level in, with that level's own pickups (never locked out). From the
// arriving car: the saved progress after winning every level before it by the solver's plans,
// chained from a new game; a level that car wins with no move asks nothing of the player. One
// line per level. With a plan folder, writes each plan as a scenario beside the saved progress
// it starts from. Exit code 0 when every level asked for passes both, else 1.
class CampaignSolver {
public:
    // jobs: with every level asked for, the body-alone measures are shared by that many
    // forked processes; the lines and the plans are the same as solved in turn.
    CampaignSolver(std::filesystem::path contentDir, std::filesystem::path planOut,
                   std::ostream& out, std::ostream& err, int jobs = 1);

    // level 0: every level of the build list.
    int Run(int level);

    // A level of a player's or the day's, from the body alone, played in LevelSlot's place.
    struct Verdict {
        bool winnable = false;
        int parts = 0;
        size_t moves = 0;
        std::string why;       // in the game's terms, when it is not winnable
        std::string scenario;  // the winning plan, as a scenario from the body alone
    };
    Verdict Verify(const LevelPlan& plan, const Levels::LevelBuilder::Built& built);

private:
    // One measure of one level: the plan found and its run, or why there is none.
    struct Measure {
        std::optional<SolvedPlan> solved;
        TrialResult trial;
        std::string scenario;
        std::string words;  // what the line says of it
    };
    using Play = std::function<TrialResult(const std::string& scenario)>;
    using Write = std::function<std::string(const SolvedPlan& solved)>;

    // The number of levels, once the catalogue is read and the plan folder is there; 0 when not.
    int Prepare(int level);
    // The body-alone measures of every level, from forked processes.
    std::map<int, Measure> BodiesApart(int count);
    // One level's line: true when it passes (or was only played to hand on its car).
    bool Level(int n, bool asked, const Measure* solvedApart, std::string& arriving,
               std::string& campaign);
    std::filesystem::path PlanFile(int level) const;
    Measure FromBody(int level, const LevelPlan& plan);
    Measure FromArriving(int level, const LevelPlan& plan, const std::string& settings);
    // Tries the planner's ways through until one is won; the last lost one otherwise.
    Measure Search(const MovePlanner& planner, const Play& play, const Write& write);
    bool WritePlan(int level, const Measure& body, const Measure& arriving,
                   const std::string& arrivingSettings);
    bool WriteFile(const std::filesystem::path& file, const std::string& text);

    std::filesystem::path _contentDir;
    std::filesystem::path _planOut;
    std::ostream& _out;
    std::ostream& _err;
    PartTable _parts;
    const Levels::LevelBuilder::Built* _own = nullptr;
    int _jobs = 1;
};

}  // namespace App::Solver
