#include "engine/Core/Component.h"

#include "engine/Core/Runtime.h"

namespace Engine {

Runtime& Component::GetRuntime() const { return _node->GetRuntime(); }

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_node || !_node->IsLive() || !_node->ActiveInHierarchy() || !_created) return;
    if (enabled)
        GetRuntime().EnableComponent(this);
    else
        GetRuntime().DisableComponent(this);
}

}  // namespace Engine
