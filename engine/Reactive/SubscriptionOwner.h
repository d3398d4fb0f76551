#pragma once
#include "engine/Reactive/Subscription.h"

namespace Engine {
class Component;
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::Reactive {

class SubscriptionBag;
template <class>
class ObservableValue;

// Who ends a subscription: a component (at its teardown, or its node's), a node (when it is
// destroyed), a bag (when it is ended or cleared), or a bag and the component or node it
// serves (whichever ends first). Subscribing names the owner, so a handler that runs an
// object's code cannot outlive the object by a forgotten line.
class SubscriptionOwner {
public:
    SubscriptionOwner(Component& component) : _component(&component) {}
    SubscriptionOwner(Node& node) : _node(&node) {}
    SubscriptionOwner(SubscriptionBag& bag) : _bag(&bag) {}
    SubscriptionOwner(Component& component, SubscriptionBag& bag)
        : _component(&component), _bag(&bag) {}
    SubscriptionOwner(Node& node, SubscriptionBag& bag) : _node(&node), _bag(&bag) {}
    // A looked-up object that may be missing: a null one owns nothing that lives, so the
    // subscription ends at once.
    static SubscriptionOwner NodeOrNone(Node* node);
    static SubscriptionOwner ComponentOrNone(Component* component);
    // Puts `s` in the owner's keeping; ends it at once if the owner is already on its way out.
    void Adopt(const Subscription& s) const;

private:
    // Only for the engine's stream builders: the inner subscription is handed to the outer
    // one's subscriber, whose owner ends it.
    template <class>
    friend class ObservableValue;
    friend class Engine::Runtime;
    static SubscriptionOwner OuterStream() { return SubscriptionOwner(); }
    SubscriptionOwner() = default;
    Component* _component = nullptr;
    Node* _node = nullptr;
    SubscriptionBag* _bag = nullptr;
    bool _none = false;  // a looked-up owner that was missing
};

}  // namespace Engine::Reactive
