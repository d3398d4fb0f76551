#pragma once
#include <memory>
#include <vector>

#include "engine/Reactive/Observable.h"

namespace Engine::Reactive {

// The source end of a stream: OnNext delivers to current subscribers in subscription order.
// A subscriber added during a delivery first hears the next value; one ended during a
// delivery hears nothing more.
template <class T>
class Subject {
public:
    Subject() : _state(std::make_shared<State>()) {}

    void OnNext(const T& value) const {
        auto& entries = _state->entries;
        const size_t count = entries.size();
        ++_state->delivering;
        for (size_t i = 0; i < count && i < entries.size(); ++i) {
            if (entries[i]->ended) continue;
            // Copy the observer so that ending the subscription inside it is safe.
            auto entry = entries[i];
            entry->observer(value);
        }
        if (--_state->delivering == 0 && _state->dirty) {
            std::erase_if(entries, [](const auto& e) { return e->ended; });
            _state->dirty = false;
        }
    }

    Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = _state;
        return Observable<T>([weak](typename Observable<T>::Observer observer) {
            auto state = weak.lock();
            if (!state) return Subscription::Ended();
            auto entry = std::make_shared<Entry>(Entry{std::move(observer), false});
            state->entries.push_back(entry);
            std::weak_ptr<Entry> weakEntry = entry;
            return Subscription([weak, weakEntry] {
                auto e = weakEntry.lock();
                if (!e) return;
                e->ended = true;
                e->observer = nullptr;
                if (auto s = weak.lock()) {
                    if (s->delivering > 0)
                        s->dirty = true;
                    else
                        std::erase_if(s->entries, [](const auto& x) { return x->ended; });
                }
            });
        });
    }

    size_t SubscriberCount() const {
        size_t n = 0;
        for (auto& e : _state->entries) n += e->ended ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        typename Observable<T>::Observer observer;
        bool ended;
    };
    struct State {
        std::vector<std::shared_ptr<Entry>> entries;
        int delivering = 0;
        bool dirty = false;
    };
    std::shared_ptr<State> _state;
};

}  // namespace Engine::Reactive
