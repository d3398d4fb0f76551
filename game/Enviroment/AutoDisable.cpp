/*
 * Adds up frame time since the node was last enabled and deactivates it on the first frame the sum
 * reaches `_time`.
 */
#include "Enviroment/AutoDisable.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Enviroment {

void AutoDisable::OnFrame() {
    _elapsed += GetRuntime().GetTime().deltaTime;
    if (_elapsed >= _time) GetNode().SetActive(false);
}

void AutoDisable::Describe(Engine::Fields& f) {
    f("_time", _time);
}

}  // namespace Enviroment
