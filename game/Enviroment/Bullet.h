#pragma once
#include "Enviroment/PoolObject.h"

namespace Enviroment {

// The pooled hit effect; everything it does comes from its template.
class Bullet : public PoolObject {
public:
    SCRAPDASH_TYPE_NAME("Bullet");
};

}  // namespace Enviroment
