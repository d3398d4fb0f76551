#pragma once
#include <cstddef>
#include <functional>
#include <memory>

namespace Engine {
class Component;
class Node;
}

namespace Engine::Reactive {

class SubscriptionBag;

// A handle on one subscription. Copies share the same subscription; dropping a handle
// does not end it (end it, tie it to a node, or put it in a bag).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onEnd);

    void End() const;
    bool IsEnded() const;
    // Ends the subscription when the node is destroyed (at once if it is already gone).
    const Subscription& TiedTo(Node* node) const;
    const Subscription& TiedTo(Node& node) const { return TiedTo(&node); }
    // Ends the subscription when the component, or its node, is destroyed. A callback that
    // runs a component's code is tied to that component: the node may outlive it.
    const Subscription& TiedTo(Component* component) const;
    const Subscription& TiedTo(Component& component) const { return TiedTo(&component); }
    // Tied to nothing that lives: ends at once.
    const Subscription& TiedTo(std::nullptr_t) const {
        End();
        return *this;
    }
    const Subscription& CollectIn(SubscriptionBag& bag) const;

    static Subscription Ended();

private:
    struct State {
        bool ended = false;
        std::function<void()> onEnd;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Reactive
