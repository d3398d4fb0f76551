#pragma once
#include <filesystem>
#include <string>

#include "app/Levels/LevelBuilder.h"
#include "app/Solver/TrialResult.h"

namespace App::Solver {

// Plays a scenario in the game itself, in this process and without a window, from saved
// progress (a level's weakest by default): boot, the level, the plan, the win screen.
class HeadlessTrial {
public:
    explicit HeadlessTrial(std::filesystem::path contentDir,
                           const Levels::LevelBuilder::Built* own = nullptr)
        : _contentDir(std::move(contentDir)), _own(own) {}

    TrialResult Play(int level, const std::string& scenario) const;
    TrialResult Play(int level, const std::string& scenario, const std::string& settings) const;

private:
    std::filesystem::path _contentDir;
    const Levels::LevelBuilder::Built* _own;  // a level of a player's, in the campaign's slot
};

}  // namespace App::Solver
