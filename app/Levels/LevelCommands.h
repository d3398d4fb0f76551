#pragma once
#include <filesystem>
#include <ostream>
#include <string>

#include "app/Levels/LevelBuilder.h"
#include "app/Solver/CampaignSolver.h"

namespace App::Levels {

// The command line's ways into levels beyond the campaign. A plan is given as a file or a
// share code; a bad one is one line and exit code 2.
class LevelCommands {
public:
    LevelCommands(std::filesystem::path contentDir, std::ostream& out, std::ostream& err);
    bool Ready() const { return _ready; }

    int MakeLevels(const std::filesystem::path& outDir);
    // Level "TITLE": winnable from the body alone (P parts, M moves) / not winnable...: REASON
    int Verify(const std::string& fileOrCode, const std::filesystem::path& planOut = {});
    int Code(const std::string& file);
    // The day's plan as JSON, then "Code: CODE".
    int PrintDaily(const std::string& date);
    // The level to play, from a file or code, or else the day's.
    int Prepare(const std::string& fileOrCode, const std::string& date, LevelBuilder::Built& built);

private:
    bool Load(const std::string& fileOrCode, LevelBuilder::Json& plan, std::string& error);
    bool LoadFile(const std::string& file, LevelBuilder::Json& plan, std::string& error);
    Solver::CampaignSolver::Verdict Prove(const LevelBuilder::Json& plan);
    bool Daily(const std::string& date, LevelBuilder::Json& plan);
    int Bad(const std::string& line);

    std::filesystem::path _contentDir;
    std::ostream& _out;
    std::ostream& _err;
    std::map<std::string, int> _parts;
    bool _ready = false;
};

}  // namespace App::Levels
