#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/Reactive/Subscription.h"

namespace Engine::Reactive {

// A synchronous stream of values. Subscribing yields a Subscription; Where and Select
// build narrowed or mapped streams over the same source.
template <class T>
class Observable {
public:
    using Observer = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Observer)>;

    Observable() : _subscribe([](Observer) { return Subscription::Ended(); }) {}
    explicit Observable(SubscribeFn fn) : _subscribe(std::move(fn)) {}

    Subscription Subscribe(Observer observer) const { return _subscribe(std::move(observer)); }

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
