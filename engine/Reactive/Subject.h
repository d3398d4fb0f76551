#pragma once
#include <memory>
#include <vector>

#include "engine/Reactive/MakeSubscription.h"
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
        // Held for the whole delivery: a handler may drop the last owner of this subject.
        const std::shared_ptr<State> state = _state;
        auto& entries = state->entries;
        const size_t count = entries.size();
        ++state->delivering;
        for (size_t i = 0; i < count && i < entries.size(); ++i) {
            // Held too: a handler that ends its own subscription is still running.
            const std::shared_ptr<Entry> entry = entries[i];
            if (!entry->ended) entry->observer(value);
        }
        if (--state->delivering == 0 && state->dirty) {
            std::erase_if(entries, [](const auto& e) { return e->ended; });
            state->dirty = false;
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
            return MakeSubscription([weak, weakEntry] {
                auto e = weakEntry.lock();
                if (!e) return;
                e->ended = true;
                auto s = weak.lock();
                if (s && s->delivering > 0) {
                    // Its observer may be the one running: it goes with the entry after delivery.
                    s->dirty = true;
                    return;
                }
                e->observer = nullptr;
                if (s) std::erase_if(s->entries, [](const auto& x) { return x->ended; });
            });
        });
    }

    // Whether a value sent now could reach anyone (cheaper than counting).
    bool MayBeHeard() const { return !_state->entries.empty(); }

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
