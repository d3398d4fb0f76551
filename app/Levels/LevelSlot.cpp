/*
 * Puts a built level among the runtime's assets under level 2's paths, handing over the course's
 * "node" and the scene's "nodes".
 */
#include "app/Levels/LevelSlot.h"

#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace App::Levels {

void LevelSlot::Put(Engine::Runtime& runtime, const LevelBuilder::Built& built) {
    runtime.Assets().Add(CoursePath(),
                         std::make_unique<Engine::NodeTemplate>(built.course["node"]));
    runtime.Assets().Add(ScenePath(), std::make_unique<Engine::SceneAsset>(built.scene["nodes"]));
}

}  // namespace App::Levels
