#pragma once
#include "Core/Managament/LevelManager.h"

namespace Engine::Assets {
class Sprite;
}

namespace Core::UI {

// The sprite a registry entry shows on the course bar (null when it has none).
Engine::Assets::Sprite* ObstacleIcon(const Managament::LevelManager::ObstacleMap::mapped_type& data);

}  // namespace Core::UI
