#pragma once
#include "Enviroment/EnviromentType.h"
#include "IPoolingObject.h"
#include "engine/Core/Component.h"

namespace Enviroment {

// A course object that a pool hands out: it is busy while its node is active.
class PoolObject : public Engine::Component, public IPoolingObject {
public:
    EnviromentType PoolType() const { return _poolType; }
    void Describe(Engine::Fields& f) override;

    bool ActiveInHierarchy() const final;
    void SetActive(bool isActive) final;
    void SetParent(Engine::Node* parent) final;

protected:
    PoolObject() = default;

private:
    EnviromentType _poolType = EnviromentType::Bullet;
};

}  // namespace Enviroment
