#include "engine/Reactive/Subscription.h"

#include "engine/Core/Component.h"
#include "engine/Core/Node.h"
#include "engine/Reactive/SubscriptionBag.h"
#include "engine/Reactive/SubscriptionOwner.h"

namespace Engine::Reactive {

Subscription::Subscription(std::function<void()> onEnd)
    : _state(std::make_shared<State>(State{false, std::move(onEnd)})) {}

void Subscription::End() const {
    if (!_state || _state->ended) return;
    _state->ended = true;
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
    Subscription s([] {});
    s.End();
    return s;
}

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
    _ended = true;
    Clear();
}

void SubscriptionBag::Clear() {
    auto items = std::move(_items);
    _items.clear();
    for (auto& s : items) s.End();
}

}  // namespace Engine::Reactive
