#pragma once
#include <cstddef>
#include <vector>

#include "engine/Reactive/Subscription.h"

namespace Engine::Reactive {

// Subscriptions ended together. Once the bag is ended, anything added later ends at once;
// Clear ends what it holds but leaves the bag usable.
class SubscriptionBag {
public:
    SubscriptionBag() = default;
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;
    ~SubscriptionBag() { End(); }

    void Add(const Subscription& s);
    void End();
    void Clear();
    bool IsEnded() const { return _ended; }
    size_t Count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
    bool _ended = false;
};

}  // namespace Engine::Reactive
