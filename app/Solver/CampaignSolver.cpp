/*
 * Settles whether levels can be won by alternating planning with play. Run reads the level count
 * and the part table, then Solve takes each level in turn: it asks the planner for moves, turns
 * them into a scenario and plays that. A lost run reports how far the car got, and that picks the
 * obstacle whose next alternative goes into the following plan. Winning plans go back to Run,
 * which joins them into one campaign text. The part table has to be filled before Solve, because
 * the planner is built on it.
 */
#include "app/Solver/CampaignSolver.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "Core/Managament/InventoryTray.h"
#include "app/Solver/HeadlessTrial.h"
#include "app/Solver/LevelPlan.h"
#include "app/Solver/MovePlanner.h"
#include "app/Solver/ScenarioText.h"
#include "app/Solver/WeakestState.h"
#include "engine/Core/AtomicFile.h"
#include "engine/Core/JsonReader.h"

namespace App::Solver {

namespace {

// Alternatives tried in all before a level is called lost: the rules leave few choices.
constexpr int kMostTrials = 12;

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The number of levels: the build list's scenes after the boot scene.
int LevelCount(const std::filesystem::path& contentDir, std::string& error) {
    const auto file = contentDir / "Scenes" / "BuildList.json";
    std::string text, problem;
    nlohmann::json j;
    if (!Engine::JsonReader::ReadFile(file, text, problem) ||
        !Engine::JsonReader::Parse(text, j, problem)) {
        error = file.string() + ": " + problem;
        return 0;
    }
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        error = file.string() + ", field 'scenes': a list of scenes is needed";
        return 0;
    }
    // The boot scene is not a level, so four scenes give 3. A list holding the boot scene alone
    // gives 0, which Run turns away just like a failed read.
    return static_cast<int>(j["scenes"].size()) - 1;
}

}  // namespace

CampaignSolver::CampaignSolver(std::filesystem::path contentDir, std::filesystem::path planOut,
                               std::ostream& out, std::ostream& err)
    : _contentDir(std::move(contentDir)), _planOut(std::move(planOut)), _out(out), _err(err) {}

int CampaignSolver::Run(int level) {
    std::string error;
    const int count = LevelCount(_contentDir, error);
    if (count <= 0 || !PartTable::Read(_contentDir, _parts, error)) {
        _err << error << "\n";
        return 1;
    }
    if (level > count) {
        _err << "There is no level " << level << "; the build list holds " << count << ".\n";
        return 1;
    }
    if (!_planOut.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(_planOut, ec);
        // The folder's presence decides, not the error code, so a folder left from an earlier run
        // is fine.
        if (!std::filesystem::is_directory(_planOut)) {
            _err << "Cannot write plans into " << _planOut.string() << "\n";
            return 1;
        }
    }
    bool all = true;
    std::string campaign;  // every level in a row, for a playthrough in one run
    std::optional<SolvedPlan> before;
    // Level 0 walks from 1 to the count, while level 3 walks from 3 to 3. A lost level does not
    // end the walk; the later ones are still tried.
    for (int n = level ? level : 1; n <= (level ? level : count); ++n) {
        LevelPlan plan;
        std::optional<SolvedPlan> solved = Solve(n, plan);
        all = solved.has_value() && all;
        if (solved)
            campaign += before ? ScenarioText::WriteAfter(n, plan, *solved, *before)
                               : ScenarioText::Write(n, plan, *solved);
        // Moved only now, after the campaign text has read it. A lost level leaves this empty, so
        // the next level is written with Write instead of WriteAfter.
        before = std::move(solved);
    }
    // Needs a walk over the whole campaign without a single loss, as a gap would break the
    // playthrough. A failed write gives exit code 1 even when every level was won.
    if (all && !level && !_planOut.empty() && !WriteFile(_planOut / "campaign.txt", campaign))
        return 1;
    return all ? 0 : 1;
}

std::optional<SolvedPlan> CampaignSolver::Solve(int level, LevelPlan& plan) {
    const auto started = std::chrono::steady_clock::now();
    const std::string head = "Level " + std::to_string(level) + ": ";
    std::string error;
    if (!LevelPlan::Read(_contentDir / "Levels" / ("Level" + std::to_string(level) + ".json"), plan,
                         error)) {
        _out << head << "no level plan: " << error << std::endl;
        return std::nullopt;
    }
    const MovePlanner planner(_parts, plan, Core::Managament::InventoryTray::Capacity(0));
    const HeadlessTrial trial(_contentDir);
    // Obstacle index to the alternative in use; an obstacle not listed is still on its first,
    // number 0. With two alternatives, the first loss there raises the entry to 1 and planning
    // goes on, and the second raises it to 2 and ends the search.
    std::map<size_t, int> choices;
    TrialResult last;
    std::string lastScenario;
    size_t lastAt = 0;
    for (int attempt = 0; attempt < kMostTrials; ++attempt) {
        const SolvedPlan solved = planner.Plan(choices);
        if (!solved.Found() && attempt == 0) {
            _out << head << "not winnable from the body alone: " << solved.failure << std::endl;
            return std::nullopt;
        }
        // Reached only after attempt 0 was played and lost, so lastAt already names a real
        // obstacle. A plan that is not found uses up one of the attempts too, though nothing is
        // played.
        if (!solved.Found()) {
            // That way of meeting the obstacle breaks the rules elsewhere: the next one.
            if (++choices[lastAt] >= planner.Alternatives(lastAt)) break;
            continue;
        }
        const std::string scenario = ScenarioText::Write(level, plan, solved);
        last = trial.Play(level, scenario);
        lastScenario = scenario;
        if (last.won) {
            // A control run with an empty plan. If that wins as well, the moves proved nothing,
            // and the level counts as failed.
            if (trial.Play(level, ScenarioText::Write(level, plan, SolvedPlan{})).won) {
                _out << head << "won with no move at all: the level asks nothing of the player"
                     << std::endl;
                return std::nullopt;
            }
            // A plan that cannot be saved makes the level count as unsolved, so the exit code
            // shows it.
            if (!_planOut.empty() && !WritePlan(level, scenario)) return std::nullopt;
            const double took =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            _out << head << "winnable, " << solved.partsPlaced << " parts placed, "
                 << solved.moves.size() << " moves, " << Fixed(last.playSeconds)
                 << " s of play (solved in " << Fixed(took) << " s)" << std::endl;
            return solved;
        }
        // The run was lost: try the next way of meeting the obstacle it was lost at.
        lastAt = planner.ObstacleBefore(last.carZ);
        if (++choices[lastAt] >= planner.Alternatives(lastAt)) break;
    }
    // The last plan tried, for the designer to play and watch.
    if (!_planOut.empty())
        WriteFile(_planOut / ("level-" + std::to_string(level) + ".lost.txt"), lastScenario);
    _out << head
         << "not winnable from the body alone: every plan tried was lost, the last with the car at "
            "z "
         << Fixed(last.carZ) << (last.problem.empty() ? "" : " (" + last.problem + ")")
         << std::endl;
    return std::nullopt;
}

// The settings are the same text the trial started from, so playing the saved scenario begins from
// the same progress. Level 3 gives level-3.txt and level-3.settings.json; the second is not tried
// when the first fails.
bool CampaignSolver::WritePlan(int level, const std::string& scenario) {
    const auto base = _planOut / ("level-" + std::to_string(level));
    return WriteFile(base.string() + ".txt", scenario) &&
           WriteFile(base.string() + ".settings.json", WeakestState::SettingsJson(level));
}

// Every write checked, the cause named: a plan cut short by a full disk would lose a level.
bool CampaignSolver::WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::string cause;
    if (Engine::AtomicFile::Write(file, text, cause)) return true;
    _err << "Cannot write the plan " << file.string() << ": " << cause << "\n";
    return false;
}

}  // namespace App::Solver
