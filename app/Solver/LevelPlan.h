#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/Solver/CourseItem.h"

namespace App::Solver {

// A level's plan as the designer wrote it (content/Levels/Level<N>.json): the course in
// order and the finish. Read through the bounded reader; a bad file names itself and the field.
class LevelPlan {
public:
    static bool Read(const std::filesystem::path& file, LevelPlan& plan, std::string& error);

    std::vector<CourseItem> items;
    float finish = 0.0f;
    int money = 10;  // what a cleared obstacle pays unless the item says another
};

}  // namespace App::Solver
