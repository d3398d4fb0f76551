#pragma once
#include <filesystem>
#include <string>

#include "app/Solver/TrialResult.h"

namespace App::Solver {

// Plays a scenario in the game itself, in this process and without a window, from saved
// progress (a level's weakest by default): boot, the level, the plan, the win screen.
class HeadlessTrial {
public:
    explicit HeadlessTrial(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {}

    TrialResult Play(int level, const std::string& scenario) const;
    TrialResult Play(int level, const std::string& scenario, const std::string& settings) const;

private:
    std::filesystem::path _contentDir;
};

}  // namespace App::Solver
