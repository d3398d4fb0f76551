#include "Enemies/EnemyAnimation.h"

#include "Enemies/EnemyBase.h"

namespace Enemies {

void EnemyAnimation::Hit() {
    if (_enemy) _enemy->Hit();
}

}  // namespace Enemies
