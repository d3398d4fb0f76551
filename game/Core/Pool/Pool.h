#pragma once
#include "Enviroment/PoolObject.h"
#include "engine/Core/Component.h"
#include "engine/Core/NodeTemplate.h"

namespace Core::Pool {

// Fills the level's shared pool of hit effects at its start step.
class Pool : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Pool");

    void Describe(Engine::Fields& f) override;
    void OnStart() override;

private:
    // The pooled effect's template; its root carries a PoolObject.
    Engine::Ref<Engine::NodeTemplate> _template;
    int _amount = 10;
};

}  // namespace Core::Pool
