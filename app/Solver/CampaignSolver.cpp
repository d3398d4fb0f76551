/*
 * Finds a plan for a level, plays it headless and reports whether it holds up, both from a bare
 * car and from the car earlier levels leave behind. Run prepares the part table and the plan
 * folder, then takes the levels in rising order, because each hands its saved progress to the next
 * through one string. Both measures go through Search, which alternates planning and playing; a
 * win must then pass further checks before it counts. In a measure, a filled `solved` means
 * passed, while the trial and scenario stay filled after a rejected win. Verify uses the body
 * measure alone, for a level handed in by its caller.
 */
#include "app/Solver/CampaignSolver.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>

#include "app/Levels/LevelSlot.h"
#include "app/Solver/BodyWorkers.h"
#include "app/Solver/CarState.h"
#include "app/Solver/HeadlessTrial.h"
#include "app/Solver/LevelPlan.h"
#include "app/Solver/MoveWords.h"
#include "app/Solver/PaceCheck.h"
#include "app/Solver/ScenarioText.h"
#include "app/Solver/WeakestState.h"
#include "engine/Core/AtomicFile.h"
#include "engine/Core/JsonReader.h"

namespace App::Solver {

namespace {

// Alternatives tried in all before a level is called lost: the rules leave few choices.
constexpr int kMostTrials = 12;
// The first levels teach one thing at a time; the car they hand on may already do the next.
constexpr int kTeachingLevels = 5;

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
    // The order matters: the key is looked up only in an object and indexed only once it is known
    // to exist. A list of 11 scenes gives 10 levels.
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array() || j["scenes"].empty()) {
        error = file.string() + ", field 'scenes': a list of scenes is needed";
        return 0;
    }
    return static_cast<int>(j["scenes"].size()) - 1;
}

}  // namespace

CampaignSolver::CampaignSolver(std::filesystem::path contentDir, std::filesystem::path planOut,
                               std::ostream& out, std::ostream& err, int jobs)
    : _contentDir(std::move(contentDir)),
      _planOut(std::move(planOut)),
      _out(out),
      _err(err),
      _jobs(jobs) {}

int CampaignSolver::Run(int level) {
    const int count = Prepare(level);
    if (count <= 0) return 1;
    bool all = true;
    std::string campaign;  // every level in a row from a new game, for a playthrough in one run
    std::string arriving = WeakestState::NewGame();
    // The body measures need nothing from one another, so they can be done ahead in other
    // processes; the arriving chain below cannot. A single level is solved here whatever the job
    // count.
    const std::map<int, Measure> bodies =
        !level && _jobs > 1 ? BodiesApart(count) : std::map<int, Measure>{};
    // The levels before the one asked for are played only to hand on their car.
    for (int n = 1; n <= (level ? level : count); ++n) {
        const auto done = bodies.find(n);
        // Level stands before `&& all` so that it still runs after an earlier failure; the other
        // way round, the rest of the campaign would be skipped. With level 5 asked for, levels 1
        // to 4 run unasked and only 5 is reported; with 0, each is asked for.
        all = Level(n, n >= (level ? level : 1), done == bodies.end() ? nullptr : &done->second,
                    arriving, campaign) &&
              all;
    }
    // Written only when every level passed, since one missing level would break the run from a new
    // game.
    if (all && !level && !_planOut.empty() && !WriteFile(_planOut / "campaign.txt", campaign))
        return 1;
    return all ? 0 : 1;
}

int CampaignSolver::Prepare(int level) {
    std::string error;
    const int count = LevelCount(_contentDir, error);
    if (count <= 0 || !PartTable::Read(_contentDir, _parts, error)) {
        _err << error << "\n";
        return 0;
    }
    if (level > count) {
        _err << "There is no level " << level << "; the build list holds " << count << ".\n";
        return 0;
    }
    if (!_planOut.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(_planOut, ec);
        // The folder itself is tested, not the error code or the return value: create_directories
        // also returns false when the folder was already there.
        if (!std::filesystem::is_directory(_planOut)) {
            _err << "Cannot write plans into " << _planOut.string() << "\n";
            return 0;
        }
    }
    return count;
}

std::map<int, CampaignSolver::Measure> CampaignSolver::BodiesApart(int count) {
    std::map<int, Measure> bodies;
    // Runs inside a forked child, on the part table Prepare read before the fork. An unreadable
    // plan gives an empty result, which goes unused: Level reads the same file first and stops
    // there.
    const auto results = BodyWorkers::Run(count, _jobs, [this](int n) {
        LevelPlan plan;
        std::string problem;
        if (!LevelPlan::Read(PlanFile(n), plan, problem)) return BodyWorkers::Result{};
        const Measure m = FromBody(n, plan);
        return BodyWorkers::Result{m.solved.has_value(), m.words, m.scenario};
    });
    for (const auto& [n, r] : results) {
        Measure& m = bodies[n];
        // An empty plan serves as a mark. Level and WritePlan ask only whether the body's `solved`
        // is filled, and take the rest from the words and the scenario.
        if (r.solved) m.solved = SolvedPlan{};  // the line and the plan are all that is kept
        m.words = r.words;
        m.scenario = r.scenario;
    }
    return bodies;
}

bool CampaignSolver::Level(int n, bool asked, const Measure* solvedApart, std::string& arriving,
                           std::string& campaign) {
    const auto started = std::chrono::steady_clock::now();
    const std::string head = "Level " + std::to_string(n) + ": ";
    LevelPlan plan;
    std::string error;
    if (!LevelPlan::Read(PlanFile(n), plan, error)) {
        if (asked) _out << head << "no level plan: " << error << std::endl;
        // Without a plan there is no car to hand on, so the chain goes on from the weakest state
        // of the next level.
        arriving = WeakestState::SettingsJson(n + 1);
        return !asked;
    }
    // A level played only to hand on its car skips the body measure, and its empty result is
    // neither printed nor written.
    const Measure body = solvedApart ? *solvedApart : asked ? FromBody(n, plan) : Measure{};
    if (asked && !body.solved) _out << head << body.words << std::endl;
    // Needed even when the body measure failed or the level was not asked for: the next level
    // starts from this run's saved progress.
    const Measure arrival = FromArriving(n, plan, arriving);
    if (asked && body.solved) {
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        _out << head << body.words << "; " << arrival.words << " (solved in " << Fixed(took)
             << " s)" << std::endl;
    }
    bool ok = !asked || (body.solved && arrival.solved);
    if (asked && !_planOut.empty() && !WritePlan(n, body, arrival, arriving)) ok = false;
    if (arrival.solved) campaign += arrival.scenario;
    // Tests the run, not `solved`: a win turned down as too fast for a player, or as needing no
    // move, still leaves real saved progress to hand on. Only a lost run falls back to the weakest
    // state of the next level.
    arriving = arrival.trial.won ? arrival.trial.saved : WeakestState::SettingsJson(n + 1);
    return ok;
}

std::filesystem::path CampaignSolver::PlanFile(int level) const {
    return _contentDir / "Levels" / ("Level" + std::to_string(level) + ".json");
}

CampaignSolver::Measure CampaignSolver::Search(const MovePlanner& planner, const Play& play,
                                               const Write& write) {
    Measure m;
    // Maps an obstacle to the number of the alternative to use there; one not in the map has had
    // no other way asked for. Only the obstacle a run was lost at moves on, and the others keep
    // their choice, so not every combination is tried. With 3 alternatives, 0, 1 and 2 are tried
    // there, and reaching 3 ends the search.
    std::map<size_t, int> choices;
    size_t lastAt = 0;
    for (int attempt = 0; attempt < kMostTrials; ++attempt) {
        const SolvedPlan solved = planner.Plan(choices);
        // With no choices made yet there is nothing to vary, so the planner's own reason is the
        // answer. Past this point at least one run has been played, so lastAt and m.trial come
        // from a real loss.
        if (!solved.Found() && attempt == 0) {
            m.words = solved.failure;
            return m;
        }
        if (!solved.Found()) {
            // That way of meeting the obstacle breaks the rules elsewhere: the next one.
            if (++choices[lastAt] >= planner.Alternatives(lastAt)) break;
            continue;
        }
        m.scenario = write(solved);
        m.trial = play(m.scenario);
        if (m.trial.won) {
            m.solved = solved;
            return m;
        }
        // The run was lost: try the next way of meeting the obstacle it was lost at.
        lastAt = planner.ObstacleBefore(m.trial.carZ);
        if (++choices[lastAt] >= planner.Alternatives(lastAt)) break;
    }
    // Reached when an obstacle has no alternatives left or the attempts are used up; those that
    // gave no plan count too. The scenario and trial kept are those of the last run played.
    m.words = "every plan tried was lost, the last with the car at z " + Fixed(m.trial.carZ) +
              (m.trial.problem.empty() ? "" : " (" + m.trial.problem + ")");
    return m;
}

CampaignSolver::Measure CampaignSolver::FromBody(int level, const LevelPlan& plan) {
    CarState body;
    std::string error;
    if (!CarState::FromSettings(WeakestState::SettingsJson(level), _parts, body, error)) {
        Measure m;
        m.words = "not winnable from the body alone: " + error;
        return m;
    }
    const MovePlanner planner(_parts, plan, body);
    // _own is null for campaign levels and set only while Verify runs.
    const HeadlessTrial trial(_contentDir, _own);
    Measure m = Search(
        planner, [&](const std::string& scenario) { return trial.Play(level, scenario); },
        [&](const SolvedPlan& solved) { return ScenarioText::Write(level, plan, solved); });
    if (!m.solved) {
        m.words = "not winnable from the body alone: " + m.words;
        return m;
    }
    // The same level is played again with an empty plan. If that wins too, the plan found proves
    // nothing, and the level is turned down although it can be won.
    if (trial.Play(level, ScenarioText::Write(level, plan, SolvedPlan{})).won) {
        m.solved.reset();
        m.words = "won with no move at all: the level asks nothing of the player";
        return m;
    }
    // The headless run makes its moves without a player's limits, so a won plan is also held
    // against the speed the car drove at in that run.
    if (const std::string pace = PaceCheck::Check(plan, *m.solved, m.trial.driveSpeed);
        !pace.empty()) {
        m.solved.reset();
        m.words = "not winnable from the body alone at a player's pace: " + pace;
        return m;
    }
    m.words = "winnable from the body alone (" + std::to_string(m.solved->partsPlaced) +
              " parts, " + std::to_string(m.solved->moves.size()) + " moves, " +
              Fixed(m.trial.playSeconds) + " s of play)";
    return m;
}

CampaignSolver::Verdict CampaignSolver::Verify(const LevelPlan& plan,
                                               const Levels::LevelBuilder::Built& built) {
    Verdict v;
    std::string error;
    if (!PartTable::Read(_contentDir, _parts, error)) {
        v.why = error;
        return v;
    }
    // Borrowed from the caller for this one measure; cleared afterwards so that a later Run plays
    // the campaign's levels and no pointer outlives the caller's object.
    _own = &built;
    const Measure m = FromBody(Levels::LevelSlot::kLevel, plan);
    _own = nullptr;
    v.winnable = m.solved.has_value();
    if (v.winnable) {
        v.parts = m.solved->partsPlaced;
        v.moves = m.solved->moves.size();
        v.scenario = m.scenario;
        return v;
    }
    const std::string head = "not winnable from the body alone: ";
    // rfind with position 0 matches only at the start. The prefix goes, since the verdict already
    // says the level is not winnable; other reasons, such as "won with no move at all", lack it
    // and stay whole.
    v.why = m.words.rfind(head, 0) == 0 ? m.words.substr(head.size()) : m.words;
    return v;
}

CampaignSolver::Measure CampaignSolver::FromArriving(int level, const LevelPlan& plan,
                                                     const std::string& settings) {
    const std::string head = "from the arriving car: ";
    CarState car, after;
    std::string error;
    const HeadlessTrial trial(_contentDir);
    auto play = [&](const std::string& scenario) { return trial.Play(level, scenario, settings); };
    Measure idle;
    if (!CarState::FromSettings(settings, _parts, car, error)) {
        idle.words = head + error;
        return idle;
    }
    // START and DONE alone first: a level that car wins so asks nothing of the player.
    idle.scenario = ScenarioText::WriteArriving(level, plan, SolvedPlan{});
    idle.trial = play(idle.scenario);
    if (idle.trial.won) {
        idle.words = head + "won by DONE alone from the arriving car";
        // Returned with `solved` empty, so level 6 fails here, while level 5 goes on to get an
        // empty plan as its mark of passing. The won trial is kept in both cases for its saved
        // progress.
        if (level > kTeachingLevels) return idle;
        idle.solved = SolvedPlan{};
        CarState::FromSettings(idle.trial.saved, _parts, after, error);
        idle.words +=
            " (a teaching level), " + std::to_string(after.money) + " coins at the finish";
        return idle;
    }
    const MovePlanner planner(_parts, plan, car);
    Measure m = Search(planner, play, [&](const SolvedPlan& solved) {
        return ScenarioText::WriteArriving(level, plan, solved);
    });
    if (!m.solved) {
        m.words = head + "not winnable: " + m.words;
        return m;
    }
    if (const std::string pace = PaceCheck::Check(plan, *m.solved, m.trial.driveSpeed);
        !pace.empty()) {
        // Only the plan is dropped: m.trial stays won, and Level hands on its saved progress.
        m.solved.reset();
        m.words = head + "more than a player can do: " + pace;
        return m;
    }
    const size_t moves = m.solved->moves.size();
    CarState::FromSettings(m.trial.saved, _parts, after, error);
    m.words = head + std::to_string(moves) + (moves == 1 ? " move (" : " moves (") +
              MoveWords::Describe(m.solved->moves, plan) + "), " + std::to_string(after.money) +
              " coins at the finish";
    return m;
}

bool CampaignSolver::WritePlan(int level, const Measure& body, const Measure& arriving,
                               const std::string& arrivingSettings) {
    const std::string base = (_planOut / ("level-" + std::to_string(level))).string();
    // The last plan tried of a level that was lost, for the designer to play and watch.
    bool ok = body.solved
                  ? WriteFile(base + ".txt", body.scenario) &&
                        WriteFile(base + ".settings.json", WeakestState::SettingsJson(level))
                  : body.scenario.empty() || WriteFile(base + ".lost.txt", body.scenario);
    // Written whether or not the level was won, as the arriving plan, winning or lost, can be
    // played only from this progress.
    ok = ok && WriteFile(base + ".arriving.json", arrivingSettings);
    return ok && (arriving.solved ? WriteFile(base + ".arriving.txt", arriving.scenario)
                                  : arriving.scenario.empty() ||
                                        WriteFile(base + ".arriving.lost.txt", arriving.scenario));
}

// Every write checked, the cause named: a plan cut short by a full disk would lose a level.
bool CampaignSolver::WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::string cause;
    if (Engine::AtomicFile::Write(file, text, cause)) return true;
    _err << "Cannot write the plan " << file.string() << ": " << cause << "\n";
    return false;
}

}  // namespace App::Solver
