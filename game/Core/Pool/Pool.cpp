/*
 * Creates the shared PoolObject pool from the described template and amount; the returned pointer
 * is dropped because the container node owns the pool.
 */
#include "Core/Pool/Pool.h"

#include "Core/Pool/ObjectPool.h"
#include "engine/Core/Fields.h"

namespace Core::Pool {

void Pool::OnStart() {
    ObjectPool<Enviroment::PoolObject>::Create(GetRuntime(), "PoolObject", _template.Get(),
                                               _amount);
}

void Pool::Describe(Engine::Fields& f) {
    f("_template", _template)("_amount", _amount);
}

}  // namespace Core::Pool
