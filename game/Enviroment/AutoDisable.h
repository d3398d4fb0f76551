#pragma once
#include "engine/Core/Component.h"

namespace Enviroment {

// Switches its node off a while after each time it is switched on: how a pooled effect
// frees itself for the next hit.
class AutoDisable : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("AutoDisable");

    void Describe(Engine::Fields& f) override;
    void OnEnable() override { _elapsed = 0.0f; }
    void OnFrame() override;

private:
    float _time = 1.0f;
    float _elapsed = 0.0f;
};

}  // namespace Enviroment
