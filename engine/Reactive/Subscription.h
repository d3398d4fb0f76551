#pragma once
#include <functional>
#include <memory>

namespace Engine::Reactive {

// A handle on one owned subscription (see SubscriptionOwner). Copies share the same
// subscription; dropping a handle does not end it, its owner does (or End, earlier).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> onEnd);

    void End() const;
    bool IsEnded() const;
    static Subscription Ended();

private:
    struct State {
        bool ended = false;
        std::function<void()> onEnd;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Reactive
