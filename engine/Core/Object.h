#pragma once
#include "engine/Core/ObjectHandle.h"

namespace Engine {

// Base of everything a Ref can point at: nodes, components, assets.
class Object {
public:
    Object() : _handle(this) {}
    virtual ~Object() { _handle.Clear(); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const ObjectHandle& Handle() const { return _handle; }

    // Set once Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    void MarkDestroyPending() { _destroyPending = true; }

private:
    ObjectHandle _handle;
    bool _destroyPending = false;
};

}  // namespace Engine
