#pragma once
#include "app/Levels/LevelBuilder.h"

namespace Engine {
class Runtime;
}

namespace App::Levels {

// A level that is not the campaign's plays in the place of one campaign level: its scene and
// course are put among the runtime's assets under that level's paths, before any loads.
class LevelSlot {
public:
    static constexpr int kLevel = 2;  // past the tutorial, short of the finale

    static void Put(Engine::Runtime& runtime, const LevelBuilder::Built& built);
    static std::string CoursePath() { return "Generated/Courses/Level" + std::to_string(kLevel); }
    static std::string ScenePath() { return "Generated/Scenes/Level" + std::to_string(kLevel); }
};

}  // namespace App::Levels
