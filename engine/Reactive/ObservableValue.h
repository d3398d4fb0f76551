#pragma once
#include "engine/Reactive/Subject.h"

namespace Engine::Reactive {

// A value that tells its subscribers of every change. A new subscriber hears the
// current value at once; setting an equal value tells nobody.
template <class T>
class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    void SetValue(const T& v) {
        if (_value == v) return;
        _value = v;
        _changes.OnNext(_value);
    }
    ObservableValue& operator=(const T& v) {
        SetValue(v);
        return *this;
    }
    operator const T&() const { return _value; }

    Subscription Subscribe(typename Observable<T>::Observer observer) const {
        return AsObservable().Subscribe(std::move(observer));
    }
    Observable<T> AsObservable() const {
        auto changes = _changes.AsObservable();
        const T* value = &_value;
        return Observable<T>([changes, value](typename Observable<T>::Observer observer) {
            observer(*value);
            return changes.Subscribe(std::move(observer));
        });
    }
    // Changes only, without the current value first.
    Observable<T> Changes() const { return _changes.AsObservable(); }

private:
    T _value{};
    Subject<T> _changes;
};

}  // namespace Engine::Reactive
