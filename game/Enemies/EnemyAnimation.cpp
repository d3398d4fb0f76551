/*
 * Forwards the strike to the linked enemy, or drops it when none is set.
 */
#include "Enemies/EnemyAnimation.h"

#include "Enemies/EnemyBase.h"
#include "engine/Core/Fields.h"

namespace Enemies {

void EnemyAnimation::Hit() {
    if (_enemy) _enemy->Hit();
}

void EnemyAnimation::Describe(Engine::Fields& f) {
    f("_enemy", _enemy);
}

}  // namespace Enemies
