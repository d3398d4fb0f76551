/*
 * Turns a plan file, a share code or a date into a level, and reports on it for the command line.
 * Load picks the source and leaves a plan the builder has checked, Prove builds that plan and runs
 * the solver on it, and the public commands join the two. The parts catalogue, read once in the
 * constructor, goes into each builder made here. Verify and Code return 0 when done, 1 for a level
 * not winnable and 2 for a fault.
 */
#include "app/Levels/LevelCommands.h"

#include <sstream>

#include "app/Levels/DailyLevel.h"
#include "app/Levels/IndentedJson.h"
#include "app/Levels/LevelSlot.h"
#include "app/Levels/ShareCode.h"
#include "engine/Core/AtomicFile.h"
#include "engine/Core/JsonReader.h"

namespace App::Levels {

namespace {

using Json = LevelBuilder::Json;
// A candidate the solver wins in 2 moves is passed over; one of 3 will do.
constexpr size_t kLeastMoves = 3;  // the day's level asks this much of the player

std::string Title(const Json& plan) {
    return "Level \"" + plan.value("title", std::string()) + "\": ";
}

// The planner's words in the player's: "no part counters the Fall at 110" is "no part clears
// the gap at 110 before the finish".
std::string Reason(const std::string& why) {
    static const std::pair<const char*, const char*> words[] = {
        {"Sand", "sand"},       {"Fire", "fire"}, {"Rock", "rocks"},
        {"Barrier", "barrier"}, {"Fall", "gap"},  {"Enemy", "monster"}};
    const std::string head = "no part counters the ";
    // Other reasons go out as they came, and so does one whose obstacle is not in the table.
    if (why.rfind(head, 0) != 0) return why;
    for (const auto& [kind, word] : words) {
        // " at " is matched along with the kind, so cutting the head's 21 characters and the 8 of
        // "Fall at " leaves just "110".
        const std::string k = std::string(kind) + " at ";
        if (why.compare(head.size(), k.size(), k) == 0)
            return "no part clears the " + std::string(word) + " at " +
                   why.substr(head.size() + k.size()) + " before the finish";
    }
    return why;
}

}  // namespace

LevelCommands::LevelCommands(std::filesystem::path contentDir, std::ostream& out, std::ostream& err)
    : _contentDir(std::move(contentDir)), _out(out), _err(err) {
    // The parameter has been moved from, so the path is read from _contentDir. A failed read still
    // leaves an object; Ready() tells.
    std::string error;
    _ready = LevelBuilder::ReadCatalogue(_contentDir, _parts, error);
    if (!_ready) _err << "scrapdash: " << error << "\n";
}

int LevelCommands::Bad(const std::string& line) {
    _err << "scrapdash: " << line << "\n";
    return 2;
}

bool LevelCommands::Load(const std::string& fileOrCode, Json& plan, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(fileOrCode, ec)) return LoadFile(fileOrCode, plan, error);
    // Asked before LooksLikeCode, which refuses long texts too: a 600-character code would
    // otherwise be called neither file nor code.
    if (fileOrCode.size() > ShareCode::kLongestCode) {
        error = "level code: the code is too long (" + std::to_string(fileOrCode.size()) +
                " characters; a level code has at most 512)";
        return false;
    }
    if (!ShareCode::LooksLikeCode(fileOrCode)) {
        // Named back as far as it is printable: it may be anything pasted.
        std::string shown;
        for (unsigned char c : fileOrCode) shown += c < 0x20 || c == 0x7f ? '?' : char(c);
        error = "'" + shown +
                "' is neither a level file nor a level code (a code holds only letters, digits, "
                "- and _)";
        return false;
    }
    if (ShareCode::Decode(fileOrCode, LevelBuilder(_parts), plan, error)) return true;
    error = "level code: " + error;
    return false;
}

bool LevelCommands::LoadFile(const std::string& file, Json& plan, std::string& error) {
    std::string text, problem;
    if (!Engine::JsonReader::ReadFile(file, text, problem)) {
        error = file + ": " + problem;
        return false;
    }
    // With exceptions off, broken JSON comes back as a discarded value and can be answered with
    // one line.
    plan = Json::parse(text, nullptr, false);
    if (plan.is_discarded()) {
        error = file + ": not a JSON file";
        return false;
    }
    return LevelBuilder(_parts).Check(plan, file, error);
}

// Needs a checked plan. It is built under the same course path as in Prepare, and the solver's own
// output goes to a stream nobody prints.
Solver::CampaignSolver::Verdict LevelCommands::Prove(const Json& plan) {
    const LevelBuilder builder(_parts);
    const LevelBuilder::Built built = builder.Build(plan, LevelSlot::CoursePath());
    Solver::LevelPlan level;
    Solver::LevelPlan::FromJson(plan, level);
    std::ostringstream quiet;
    return Solver::CampaignSolver(_contentDir, {}, quiet, quiet).Verify(level, built);
}

int LevelCommands::MakeLevels(const std::filesystem::path& outDir) {
    return LevelBuilder(_parts).MakeContent(_contentDir, outDir, _err);
}

int LevelCommands::Verify(const std::string& fileOrCode, const std::filesystem::path& planOut) {
    Json plan;
    std::string error;
    if (!Load(fileOrCode, plan, error)) return Bad(error);
    const auto v = Prove(plan);
    if (!v.winnable) {
        _out << Title(plan) << "not winnable from the body alone: " << Reason(v.why) << std::endl;
        return 1;
    }
    _out << Title(plan) << "winnable from the body alone (" << v.parts << " parts, " << v.moves
         << " moves)" << std::endl;
    std::string cause;
    // Comes after the verdict line, so a failed write returns 2 with the verdict already printed.
    if (!planOut.empty() && !Engine::AtomicFile::Write(planOut / "level.txt", v.scenario, cause))
        return Bad((planOut / "level.txt").string() + ": " + cause);
    return 0;
}

// Goes through Load, so a code is taken as well as a file.
int LevelCommands::Code(const std::string& file) {
    Json plan;
    std::string error, code;
    if (!Load(file, plan, error)) return Bad(error);
    // A plan that cannot be coded ends here, before the solver runs; the code is held back until
    // the level proves winnable.
    if (!ShareCode::Encode(plan, LevelBuilder(_parts), code, error))
        return Bad(file + ": " + error);
    const auto v = Prove(plan);
    if (!v.winnable) {
        _out << Title(plan) << "not winnable from the body alone: " << Reason(v.why) << std::endl;
        return 1;
    }
    _out << code << std::endl;
    return 0;
}

// Prints its own failure, so callers just return 2.
bool LevelCommands::Daily(const std::string& date, Json& plan) {
    std::string error;
    const bool found = DailyLevel::Find(
        date,
        [&](const Json& candidate) {
            const auto v = Prove(candidate);
            return v.winnable && v.moves >= kLeastMoves;
        },
        plan, error);
    if (!found) Bad("--daily: " + error);
    return found;
}

int LevelCommands::PrintDaily(const std::string& date) {
    Json plan;
    std::string code, error;
    if (!Daily(date, plan)) return 2;
    // Encoded before printing, so a failure leaves no half answer on _out.
    if (!ShareCode::Encode(plan, LevelBuilder(_parts), code, error)) return Bad(error);
    _out << IndentedJson::Plan(plan) << "Code: " << code << std::endl;
    return 0;
}

// A given fileOrCode wins and the date goes unused. Such a level is checked but not proved
// winnable here, while the day's has passed Prove. built is set only when 0 is returned.
int LevelCommands::Prepare(const std::string& fileOrCode, const std::string& date,
                           LevelBuilder::Built& built) {
    Json plan;
    std::string error;
    if (!fileOrCode.empty() && !Load(fileOrCode, plan, error)) return Bad(error);
    if (fileOrCode.empty() && !Daily(date, plan)) return 2;
    built = LevelBuilder(_parts).Build(plan, LevelSlot::CoursePath());
    return 0;
}

}  // namespace App::Levels
