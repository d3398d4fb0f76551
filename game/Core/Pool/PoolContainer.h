#pragma once
#include <memory>

#include "engine/Core/Component.h"

namespace Core::Pool {

// Sits on a pool's container node and owns the pool, so the pool goes with its level.
class PoolContainer : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("PoolContainer");

    void Keep(std::shared_ptr<void> pool) { _pool = std::move(pool); }

private:
    std::shared_ptr<void> _pool;
};

}  // namespace Core::Pool
