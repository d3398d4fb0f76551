/*
 * Holds the component calls that need the whole runtime and node types, passing enable changes and
 * routines on to the runtime.
 */
#include "engine/Core/Component.h"

#include "engine/Core/Runtime.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/Reactive/RoutineRunner.h"

namespace Engine {

Runtime& Component::GetRuntime() const {
    return _node->GetRuntime();
}

const std::string& Component::TypeName() const {
    if (_typeName.empty() && _node)
        _typeName = GetRuntime().Registry().NameOf(typeid(*this), GetRuntime());
    return _typeName;
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Until OnCreate has run, or while the node is inactive or not live, just the flag changes and
    // the runtime is not told.
    if (!_node || !_node->IsLive() || !_node->ActiveInHierarchy() || !_created) return;
    if (enabled)
        GetRuntime().EnableComponent(this);
    else
        GetRuntime().DisableComponent(this);
}

Reactive::RoutineId Component::StartRoutine(Reactive::FrameRoutine routine,
                                            std::vector<ObjectHandle> guards) {
    // The component guards its own routine, so callers pass just the extra objects.
    guards.push_back(Handle());
    return GetRuntime().Routines().Start(std::move(routine), std::move(guards));
}

}  // namespace Engine
