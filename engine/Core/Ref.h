#pragma once
#include <cassert>
#include <concepts>
#include <cstddef>

#include "engine/Core/Object.h"

namespace Engine {

// A weak, non-owning reference to a node, component or asset. It reads as empty
// once its target has been destroyed, so "if it is gone, do nothing" is always safe.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target) {
        if (target) _handle = target->Handle();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return _handle.Target() ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "dereferenced an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() {
        _handle.Reset();
        _ptr = nullptr;
    }
    // The target's liveness alone, for routines that end when their target goes.
    ObjectHandle Liveness() const { return _handle; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    ObjectHandle _handle;
    T* _ptr = nullptr;
};

}  // namespace Engine
