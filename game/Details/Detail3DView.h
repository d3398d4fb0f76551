#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"

namespace Details {

// A part's model on the car in the first construction set. Each time it is shown it grows
// in from `_startScale` to full size over `_speed` seconds.
class Detail3DView : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Detail3DView");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetMaterials(const std::vector<Engine::Render::Material>& materials);
    void SetMeshRenderer(Engine::Render::MeshRenderer* renderer) { _meshRenderer = renderer; }
    Engine::Render::MeshRenderer* MeshRenderer() const { return _meshRenderer.Get(); }
    float GrowTime() const { return _speed; }

private:
    Engine::Reactive::FrameRoutine GrowIn(float startScale, float duration);

    Engine::Ref<Engine::Node> _transformPoint;
    Engine::Ref<Engine::Render::MeshRenderer> _meshRenderer;
    std::vector<Engine::Ref<Engine::Node>> _fxZones;
    float _speed = 0.25f;
    float _startScale = 0.2f;
    Engine::Reactive::SubscriptionBag _disposables;
    Engine::Ref<Engine::Node> _transform;
};

}  // namespace Details
