#include "Core/UI/ObstacleIcon.h"

namespace Core::UI {

Engine::Assets::Sprite* ObstacleIcon(const Managament::LevelManager::ObstacleMap::mapped_type&) {
    // The obstacles' data type comes with the course; until then markers show the template's.
    return nullptr;
}

}  // namespace Core::UI
