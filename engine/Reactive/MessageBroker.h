#pragma once
#include <any>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/Reactive/Subject.h"

namespace Engine::Reactive {

// Process-wide publish/subscribe hub. Delivery happens inside Publish, to subscribers in
// the order they subscribed; nothing is stored or replayed.
class MessageBroker {
public:
    template <class T>
    void Publish(const T& message) {
        auto it = _subjects.find(typeid(T));
        if (it == _subjects.end()) return;
        std::any_cast<Subject<T>&>(it->second).OnNext(message);
    }

    template <class T>
    Observable<T> Receive() {
        auto it = _subjects.find(typeid(T));
        if (it == _subjects.end()) it = _subjects.emplace(typeid(T), Subject<T>()).first;
        return std::any_cast<Subject<T>&>(it->second).AsObservable();
    }

private:
    std::unordered_map<std::type_index, std::any> _subjects;
};

}  // namespace Engine::Reactive
