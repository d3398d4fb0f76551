#include "Core/Pool/Pool.h"

#include "Core/Pool/ObjectPool.h"

namespace Core::Pool {

void Pool::OnStart() {
    ObjectPool<Enviroment::PoolObject>::Create(GetRuntime(), "PoolObject", _template.Get(), _amount);
}

}  // namespace Core::Pool
