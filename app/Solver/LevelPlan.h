#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Solver/CourseItem.h"

namespace App::Solver {

// A level's plan as the designer wrote it (content/Levels/Level<N>.json): the course in
// order and the finish. Read through the bounded reader and checked by the level builder; a
// bad file is one line naming itself and the entry.
class LevelPlan {
public:
    static bool Read(const std::filesystem::path& file, LevelPlan& plan, std::string& error);
    // From a plan the level builder has checked.
    static void FromJson(const nlohmann::ordered_json& j, LevelPlan& plan);

    std::vector<CourseItem> items;
    float finish = 0.0f;
    int money = 10;  // what a cleared obstacle pays unless the item says another
    std::string title;
};

}  // namespace App::Solver
