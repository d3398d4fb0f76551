/*
 * Each frame the node goes to the pointer's position plus an offset from the described fields,
 * with z at zero; without a pointer system it stays put.
 */
#include "UI/PointerFinger.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"

namespace UI {

void PointerFinger::Describe(Engine::Fields& f) {
    f("_offset", _offset);
}

void PointerFinger::OnStart() {
    _pointer = GetRuntime().GetSystem<Engine::Input::Pointer>();
}

void PointerFinger::OnFrame() {
    if (!_pointer) return;
    const glm::vec2 at = _pointer->Position() + _offset;
    GetNode().SetPosition({at.x, at.y, 0.0f});
}

}  // namespace UI
