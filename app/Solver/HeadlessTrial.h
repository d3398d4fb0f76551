#pragma once
#include <filesystem>
#include <string>

#include "app/Solver/TrialResult.h"

namespace App::Solver {

// Plays a scenario in the game itself, in this process and without a window, from a level's
// weakest saved progress: boot, the level, the plan, the win screen.
class HeadlessTrial {
public:
    explicit HeadlessTrial(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {}

    TrialResult Play(int level, const std::string& scenario) const;

private:
    std::filesystem::path _contentDir;
};

}  // namespace App::Solver
