#pragma once
#include <utility>

#include "engine/Reactive/Subscription.h"

namespace Engine::Reactive {

// A subscription with no owner object: it ends when this handle is dropped (or reassigned),
// like a scoped connection. Only movable, so exactly one handle decides when it ends, and a
// call that returns one cannot be ignored.
class [[nodiscard(
    "an unowned subscription ends when its handle is dropped: keep it, or pass an "
    "owner")]] ScopedSubscription {
public:
    ScopedSubscription() = default;
    explicit ScopedSubscription(Subscription s) : _s(std::move(s)) {}
    ~ScopedSubscription() {
        _s.End();
    }
    ScopedSubscription(ScopedSubscription && other) noexcept
        : _s(std::exchange(other._s, Subscription())) {}
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        if (this != &other) {
            _s.End();
            _s = std::exchange(other._s, Subscription());
        }
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    void End() const {
        _s.End();
    }
    bool IsEnded() const {
        return _s.IsEnded();
    }

private:
    Subscription _s;
};

}  // namespace Engine::Reactive
