/*
 * Flattens the heap over several frames after its death: Die schedules the removal, starts the
 * blend routine and frees the stones, while the routine raises the blend weight with elapsed time.
 */
#include "Obstacles/ObstacleSand.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Render/SkinnedMesh.h"

namespace Obstacles {

void ObstacleSand::Describe(Engine::Fields& f) {
    ObstacleBase::Describe(f);
    f("_mesh", _mesh)("_rocks", _rocks)("_speed", _speed);
}

void ObstacleSand::Die() {
    ObstacleBase::Die();
    // Guarded by this component: the blend ends quietly if the heap goes first.
    StartRoutine(ChangeValues());
    for (auto& rock : _rocks)
        if (rock) rock->SetKinematic(false);
}

Engine::Reactive::FrameRoutine ObstacleSand::ChangeValues() {
    const float start =
        (!_mesh.empty() && _mesh.front()) ? _mesh.front()->GetBlendShapeWeight(0) : 0.0f;
    const float end = 100.0f;
    float t = 0.0f;
    // _speed is a duration in seconds: from start 0 with _speed 2, t at 0.5 gives weight 25. At 0,
    // the default, the loop is skipped, so the division is not reached.
    while (t < _speed) {
        const float w = start + (end - start) * t / _speed;
        for (auto& mesh : _mesh)
            if (mesh) mesh->SetBlendShapeWeight(0, w);
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
}

}  // namespace Obstacles
