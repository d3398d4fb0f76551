/*
 * Plays a grow-in on the part's own node whenever the component is enabled, and stops it through
 * the subscription bag when it is disabled.
 */
#include "Details/Detail3DView.h"

#include <algorithm>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Reactive/MakeSubscription.h"

namespace Details {

void Detail3DView::Describe(Engine::Fields& f) {
    f("_transformPoint", _transformPoint)("_meshRenderer", _meshRenderer)("_fxZones", _fxZones);
    f("_speed", _speed)("_startScale", _startScale);
}

void Detail3DView::OnCreate() {
    // Set before OnEnable needs it: GrowIn gives up at once when _transform is empty.
    _transform = &GetNode();
}

void Detail3DView::OnEnable() {
    Engine::Reactive::RoutineRunner* runner = &GetRuntime().Routines();
    const auto id = StartRoutine(GrowIn(_startScale, _speed));
    // Held in the bag, so hiding the part stops a grow-in that is still running.
    _disposables.Add(Engine::Reactive::MakeSubscription([runner, id] { runner->Stop(id); }));
}

void Detail3DView::OnDisable() {
    _disposables.Clear();
}

void Detail3DView::SetMaterials(const std::vector<Engine::Render::Material>& materials) {
    if (_meshRenderer) _meshRenderer->SetMaterials(materials);
}

// Linear in time: from 0.2 over 0.25 s the scale is 0.6 after 0.125 s. A zero duration skips the
// loop and goes straight to full size, and the last line sets exactly 1 because the loop stops
// short of it.
Engine::Reactive::FrameRoutine Detail3DView::GrowIn(float startScale, float duration) {
    Engine::Node* node = _transform.Get();
    if (!node) co_return;
    const glm::vec3 from(startScale);
    const glm::vec3 to(1.0f);
    node->SetLocalScale(from);
    float t = 0.0f;
    while (t < duration) {
        node->SetLocalScale(from + (to - from) * std::clamp(t / duration, 0.0f, 1.0f));
        co_await Engine::Reactive::NextFrame{};
        t += GetRuntime().GetTime().deltaTime;
    }
    node->SetLocalScale(to);
}

}  // namespace Details
