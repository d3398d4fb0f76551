#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Reactive/ScopedSubscription.h"
#include "engine/Reactive/Subscription.h"
#include "engine/Reactive/SubscriptionOwner.h"

namespace Engine::Reactive {

// A synchronous stream of values. Subscribing names the owner that ends the subscription
// (a component, a node, a bag); with no owner it yields a scoped handle that ends when
// dropped. Where and Select build narrowed or mapped streams over the same source.
template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Observer)>;

    Observable() : _subscribe([](Observer) { return Subscription::Ended(); }) {}
    explicit Observable(SubscribeFn fn) : _subscribe(std::move(fn)) {}

    // Ends with `owner`; the handle returned may end it sooner.
    Subscription Subscribe(SubscriptionOwner owner, Observer observer) const {
        Subscription s = _subscribe(std::move(observer));
        owner.Adopt(s);
        return s;
    }
    // No owner: ends when the handle is dropped.
    ScopedSubscription Subscribe(Observer observer) const {
        return ScopedSubscription(_subscribe(std::move(observer)));
    }

    Observable<T> Where(std::function<bool(const T&)> predicate) const {
        auto source = _subscribe;
        return Observable<T>([source, predicate](Observer observer) {
            return source([predicate, observer](const T& v) {
                if (predicate(v)) observer(v);
            });
        });
    }

    template <class F>
    auto Select(F mapper) const -> Observable<std::decay_t<std::invoke_result_t<F, const T&>>> {
        using U = std::decay_t<std::invoke_result_t<F, const T&>>;
        auto source = _subscribe;
        return Observable<U>([source, mapper](typename Observable<U>::Observer observer) {
            return source([mapper, observer](const T& v) { observer(mapper(v)); });
        });
    }

    // Passes the first value only, then ends the subscription.
    Observable<T> First() const {
        auto source = _subscribe;
        return Observable<T>([source](Observer observer) {
            auto done = std::make_shared<bool>(false);
            auto inner = std::make_shared<Subscription>();
            *inner = source([done, observer, inner](const T& v) {
                if (*done) return;
                *done = true;
                inner->End();
                observer(v);
            });
            if (*done) inner->End();
            return *inner;
        });
    }

private:
    SubscribeFn _subscribe;
};

}  // namespace Engine::Reactive
