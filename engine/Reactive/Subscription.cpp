#include "engine/Reactive/Subscription.h"

#include "engine/Core/Component.h"
#include "engine/Core/Node.h"
#include "engine/Reactive/SubscriptionBag.h"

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

bool Subscription::IsEnded() const { return !_state || _state->ended; }

const Subscription& Subscription::TiedTo(Node* node) const {
    if (!node || node->IsDestroyPending())
        End();
    else
        node->TieSubscription(*this);
    return *this;
}

const Subscription& Subscription::TiedTo(Component* component) const {
    if (!component || component->IsDestroyPending())
        End();
    else
        component->Subscriptions().Add(*this);
    return *this;
}

const Subscription& Subscription::CollectIn(SubscriptionBag& bag) const {
    bag.Add(*this);
    return *this;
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
