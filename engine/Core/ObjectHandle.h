#pragma once
#include <cstdint>

namespace Engine {

class Object;

// A counted handle on an object's liveness: the object holds one count, and so does every
// Ref and routine guard made from it. The object clears the target when it dies; the shared
// record goes when its last holder does, so a holder can always ask whether the target lives.
//
// Handles live on the main thread only (the audio thread and the loaders never hold one), so
// the count is plain; debug builds check the thread on each change.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(const ObjectHandle& other) : _life(other._life) { Hold(); }
    ObjectHandle(ObjectHandle&& other) noexcept : _life(other._life) { other._life = nullptr; }
    ObjectHandle& operator=(const ObjectHandle& other) {
        if (_life != other._life) {
            Life* old = _life;
            _life = other._life;
            Hold();
            Drop(old);
        }
        return *this;
    }
    ObjectHandle& operator=(ObjectHandle&& other) noexcept {
        if (this != &other) {
            Drop(_life);
            _life = other._life;
            other._life = nullptr;
        }
        return *this;
    }
    ~ObjectHandle() { Drop(_life); }

    // The object, or null once it has died (or for an empty handle).
    Object* Target() const { return _life ? _life->target : nullptr; }
    // True for a handle made from an object, whether or not the object still lives.
    explicit operator bool() const { return _life != nullptr; }
    void Reset() {
        Drop(_life);
        _life = nullptr;
    }
    // Two handles on the same object are equal, even after it died.
    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) {
        return a._life == b._life;
    }

private:
    friend class Object;
    struct Life {
        Object* target;
        uint32_t holders;
    };
    explicit ObjectHandle(Object* target) : _life(new Life{target, 1}) {}
    void Hold() const {
        if (!_life) return;
        CheckThread();
        ++_life->holders;
    }
    static void Drop(Life* life) {
        if (!life) return;
        CheckThread();
        if (--life->holders == 0) Free(life);
    }
    // Out of line: GCC, which cannot follow one count through several holders, would take the
    // next holder's count for a use after this delete (-Wuse-after-free).
    static void Free(Life* life);
    void Clear() { _life->target = nullptr; }
#ifdef NDEBUG
    static void CheckThread() {}
#else
    static void CheckThread();
#endif
    Life* _life = nullptr;
};

}  // namespace Engine
