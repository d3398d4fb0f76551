/*
 * A subscription is a counted State shared by its handles, and the owners and bags here decide
 * when it ends. MakeSubscription creates the State, Adopt passes copies of the handle to a node,
 * component or bag, and End runs the callback at most once for all copies. Counting handles only
 * governs memory: when the last one goes, the State is deleted without calling onEnd.
 */
#include "engine/Reactive/Subscription.h"

#include "engine/Core/Component.h"
#include "engine/Core/Node.h"
#include "engine/Reactive/MakeSubscription.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/Reactive/SubscriptionOwner.h"

namespace Engine::Reactive {

// Counted by the handles that share it; main thread only, like every subscription.
struct Subscription::State {
    std::function<void()> onEnd;
    unsigned holders = 1;
    bool ended = false;
};

Subscription MakeSubscription(std::function<void()> onEnd) {
    return Subscription(new Subscription::State{std::move(onEnd)});
}

Subscription::Subscription(const Subscription& other) : _state(other._state) {
    if (_state) ++_state->holders;
}

Subscription& Subscription::operator=(const Subscription& other) {
    // Handles already sharing a state, self-assignment included, need no change of count.
    if (_state != other._state) {
        State* old = _state;
        _state = other._state;
        if (_state) ++_state->holders;
        if (old) Drop(old);
    }
    return *this;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // If both handles share one state, holders falls from 2 to 1 here and the remaining count
        // passes to this handle.
        if (_state) Drop(_state);
        _state = other._state;
        other._state = nullptr;
    }
    return *this;
}

void Subscription::Drop(State* state) {
    if (--state->holders == 0) delete state;
}

void Subscription::End() const {
    if (!_state || _state->ended) return;
    _state->ended = true;
    // The flag is set and the callback moved to a local first, so a nested End returns early and
    // the callback may drop the last handle, deleting the State, while it runs.
    auto onEnd = std::move(_state->onEnd);
    _state->onEnd = nullptr;
    if (onEnd) onEnd();
}

bool Subscription::IsEnded() const {
    return !_state || _state->ended;
}

SubscriptionOwner SubscriptionOwner::NodeOrNone(Node* node) {
    if (node) return SubscriptionOwner(*node);
    SubscriptionOwner none;
    none._none = true;
    return none;
}

SubscriptionOwner SubscriptionOwner::ComponentOrNone(Component* component) {
    if (component) return SubscriptionOwner(*component);
    SubscriptionOwner none;
    none._none = true;
    return none;
}

// With a bag and a node or component both set, each keeps a copy and whichever ends first runs the
// callback. An OuterStream owner has nothing set, so the subscription is left untouched.
void SubscriptionOwner::Adopt(const Subscription& s) const {
    if (_none) {
        s.End();
        return;
    }
    if (_node) {
        if (_node->IsDestroyPending())
            s.End();
        else
            _node->TieSubscription(s);
    }
    if (_component) {
        if (_component->IsDestroyPending())
            s.End();
        else
            _component->Subscriptions().Add(s);
    }
    if (_bag) _bag->Add(s);
}

Subscription Subscription::Ended() {
    Subscription s = MakeSubscription([] {});
    s.End();
    return s;
}

// Pruning is tried only at multiples of 32: with 32 items of which 10 have ended, the next Add
// leaves 22 and then appends, making 23.
void SubscriptionBag::Add(const Subscription& s) {
    if (_ended) {
        s.End();
        return;
    }
    // Drop handles of subscriptions that ended on their own, so a long-lived bag stays small.
    if (_items.size() >= 32 && _items.size() % 32 == 0)
        std::erase_if(_items, [](const Subscription& x) { return x.IsEnded(); });
    _items.push_back(s);
}

void SubscriptionBag::End() {
    // Set before Clear, so that anything a callback adds meanwhile ends at once.
    _ended = true;
    Clear();
}

void SubscriptionBag::Clear() {
    // Callbacks may add to or clear this bag, so the loop runs over a moved-out list; what they
    // add during a plain Clear is kept.
    auto items = std::move(_items);
    _items.clear();
    for (auto& s : items) s.End();
}

}  // namespace Engine::Reactive
