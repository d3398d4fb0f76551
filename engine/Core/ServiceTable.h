#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// The runtime's services: one instance per type (the fonts, the canvas registry, the animation
// properties), found by type in constant time. A service takes no part in the frame; what
// runs at a place in the frame is a RuntimeSystem. Services go in the reverse order they came.
class ServiceTable {
public:
    ServiceTable() = default;
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;
    ~ServiceTable() {
        while (!_owned.empty()) _owned.pop_back();
    }

    // Null when no T was installed.
    template <class T>
    T* Find() const {
        const size_t slot = SlotOf<T>();
        return slot < _slots.size() ? static_cast<T*>(_slots[slot]) : nullptr;
    }
    // The one T, made now unless it is there already: for registration functions, where a
    // service that several modules use is made by whichever registers first.
    template <class T, class... Args>
    T* Install(Args&&... args) {
        if (T* existing = Find<T>()) return existing;
        auto owned = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        const size_t slot = SlotOf<T>();
        if (_slots.size() <= slot) _slots.resize(slot + 1, nullptr);
        _slots[slot] = raw;
        _owned.push_back(std::move(owned));
        return raw;
    }
    size_t Count() const { return _owned.size(); }

private:
    static size_t NextSlot() {
        static size_t next = 0;
        return next++;
    }
    // Each type's slot, the same in every table, handed out the first time the type is asked.
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }
    std::vector<void*> _slots;
    std::vector<std::shared_ptr<void>> _owned;  // in installation order
};

}  // namespace Engine
