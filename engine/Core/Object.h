#pragma once
#include <memory>

namespace Engine {

class Object;

// Shared between an object and every Ref to it; cleared when the object dies.
struct ObjectHandle {
    Object* target = nullptr;
};

// Base of everything a Ref can point at: nodes, components, assets.
class Object {
public:
    Object() : _handle(std::make_shared<ObjectHandle>()) { _handle->target = this; }
    virtual ~Object() { _handle->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

    // Set once Destroy was asked for; the object still exists until the end of the frame.
    bool IsDestroyPending() const { return _destroyPending; }
    void MarkDestroyPending() { _destroyPending = true; }

private:
    std::shared_ptr<ObjectHandle> _handle;
    bool _destroyPending = false;
};

}  // namespace Engine
