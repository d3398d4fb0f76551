#pragma once

namespace Engine::Reactive {

// A handle on one owned subscription (see SubscriptionOwner). Copies share the same
// subscription; dropping a handle does not end it, its owner does (or End, earlier).
// Streams make them with MakeSubscription (MakeSubscription.h), which names what ending does.
class Subscription {
public:
    // What copies share: ended or not, and what ending does. Defined beside MakeSubscription,
    // so that holding a subscription costs a header nothing.
    struct State;

    Subscription() = default;
    // Takes over a state that MakeSubscription made (with one count for this handle).
    explicit Subscription(State* adopted) : _state(adopted) {}
    Subscription(const Subscription& other);
    Subscription(Subscription&& other) noexcept : _state(other._state) { other._state = nullptr; }
    Subscription& operator=(const Subscription& other);
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() {
        if (_state) Drop(_state);
    }

    void End() const;
    bool IsEnded() const;
    static Subscription Ended();

private:
    static void Drop(State* state);
    State* _state = nullptr;
};

}  // namespace Engine::Reactive
