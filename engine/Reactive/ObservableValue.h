#pragma once
#include <memory>

#include "engine/Reactive/Subject.h"

namespace Engine::Reactive {

// A value that tells its subscribers of every change. A new subscriber hears the
// current value at once; setting an equal value tells nobody.
template <class T>
class ObservableValue {
public:
    ObservableValue() : _state(std::make_shared<State>()) {}
    explicit ObservableValue(T initial) : _state(std::make_shared<State>(std::move(initial))) {}
    // A copy is a value of its own: the same value, none of the subscribers.
    ObservableValue(const ObservableValue& other) : ObservableValue(other.Value()) {}
    ObservableValue& operator=(const ObservableValue& other) {
        SetValue(other.Value());
        return *this;
    }

    const T& Value() const { return _state->value; }
    void SetValue(const T& v) {
        if (_state->value == v) return;
        _state->value = v;
        _state->changes.OnNext(_state->value);
    }
    ObservableValue& operator=(const T& v) {
        SetValue(v);
        return *this;
    }
    operator const T&() const { return _state->value; }

    Subscription Subscribe(SubscriptionOwner owner,
                           typename Observable<T>::Observer observer) const {
        return AsObservable().Subscribe(owner, std::move(observer));
    }
    ScopedSubscription Subscribe(typename Observable<T>::Observer observer) const {
        return AsObservable().Subscribe(std::move(observer));
    }
    // Streams hold the value weakly: subscribing after it is gone gives an ended subscription.
    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = _state;
        return Observable<T>([weak](typename Observable<T>::Observer observer) {
            auto state = weak.lock();
            if (!state) return Subscription::Ended();
            observer(state->value);
            return state->changes.AsObservable().Subscribe(SubscriptionOwner::OuterStream(),
                                                           std::move(observer));
        });
    }
    // Changes only, without the current value first.
    Observable<T> Changes() const { return _state->changes.AsObservable(); }

private:
    struct State {
        State() = default;
        explicit State(T v) : value(std::move(v)) {}
        T value{};
        Subject<T> changes;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Reactive
