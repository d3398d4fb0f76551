#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"
#include "engine/Core/TypeName.h"
#include "engine/Reactive/RoutineId.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Engine::Reactive {
class FrameRoutine;
class SubscriptionOwner;
}  // namespace Engine::Reactive

namespace Engine {

class Fields;
class Node;
class Runtime;
class Component;

// Hooks the runtime calls for every component each frame or physics step. A component is
// walked only for the hooks its type overrides, so rect transforms, images and colliders cost
// those walks nothing.
enum ComponentHook : uint8_t {
    kFrameHook = 1,
    kPhysicsStepHook = 2,
    // Not known (a component attached as a plain Component pointer): walked for every hook.
    kUnknownHooks = 0xFF,
};

namespace HookDetail {
template <class T>
concept SeesFrameHook = requires {
    &T::OnFrame;
};
template <class T>
concept SeesPhysicsStepHook = requires {
    &T::OnPhysicsStep;
};
}  // namespace HookDetail

// The hooks T overrides. A hook that cannot be named from here (private, overloaded) counts
// as overridden: walking a component for nothing is safe, skipping one is not.
template <class T>
constexpr uint8_t HooksOf() {
    using Plain = void (Component::*)();
    uint8_t hooks = 0;
    if constexpr (!HookDetail::SeesFrameHook<T>)
        hooks |= kFrameHook;
    else if constexpr (!std::is_same_v<decltype(&T::OnFrame), Plain>)
        hooks |= kFrameHook;
    if constexpr (!HookDetail::SeesPhysicsStepHook<T>)
        hooks |= kPhysicsStepHook;
    else if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), Plain>)
        hooks |= kPhysicsStepHook;
    return hooks;
}

// A script component on a node. Hooks run in the order of one frame (see Runtime):
// OnCreate at creation, OnEnable each time it becomes active, OnStart once before its
// first frame update, OnFrame per frame, OnPhysicsStep per physics step, OnGui in the GUI
// pass, OnDisable, OnDestroy.
//
// Which lifetime to use for code that runs on the component's behalf:
//  - a subscription whose handler uses the component: `stream.Subscribe(*this, handler)`
//    (ends when the component or its node is destroyed); a node may outlive any one of its
//    components;
//  - subscriptions the component ends itself before then (a run that stops):
//    `stream.Subscribe({*this, _bag}, handler)`, ended by whichever goes first;
//  - a frame routine that uses the component: StartRoutine below, never the runtime's
//    runner with a hand-made guard list.
class Component : public Object {
public:
    ~Component() override { _subscriptions.End(); }

    Node& GetNode() const { return *_node; }
    Node* NodePtr() const { return _node; }
    Runtime& GetRuntime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The component's scene settings; described once for loading, dumps and cloning.
    virtual void Describe(Fields&) {}
    // The registered type name (what scene files call it). Asking it of a type that was never
    // registered fails the runtime (ComponentRegistry::NameOf).
    const std::string& TypeName() const;

    // A frame routine on the process-wide runner that ends quietly, without another step,
    // once this component (or its node, or any of `guards`) is gone.
    Reactive::RoutineId StartRoutine(Reactive::FrameRoutine routine,
                                     std::vector<ObjectHandle> guards = {});

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    bool HasHook(ComponentHook hook) const { return (_hooks & hook) != 0; }

private:
    friend class ComponentRegistry;
    friend class Node;
    friend class Runtime;
    friend class SceneBuilder;
    friend class Reactive::SubscriptionOwner;
    // Everything tied to this component; the runtime ends it when the component is torn down.
    Reactive::SubscriptionBag& Subscriptions() { return _subscriptions; }
    Node* _node = nullptr;
    // Set by whoever makes the component knowing its type (AddComponent, the registry).
    void SetHooks(uint8_t hooks) { _hooks = hooks; }
    bool HooksKnown() const { return _hooks != kUnknownHooks; }
    uint8_t _hooks = kUnknownHooks;
    mutable std::string _typeName;  // looked up when first asked if not given at attach
    Reactive::SubscriptionBag _subscriptions;
    bool _enabled = true;
    bool _created = false;       // OnCreate ran
    bool _enabledState = false;  // OnEnable ran without a matching OnDisable
    bool _startQueued = false;
    bool _started = false;
};

}  // namespace Engine
