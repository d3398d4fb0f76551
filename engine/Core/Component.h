#pragma once
#include <string>

#include "engine/Core/Fields.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace Engine {

class Node;
class Runtime;

// A script component on a node. Hooks run in the order of one frame (see Runtime):
// OnCreate at creation, OnEnable each time it becomes active, OnStart once before its
// first frame update, OnFrame per frame, OnPhysicsStep per physics step, OnGui in the GUI
// pass, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override = default;

    Node& GetNode() const { return *_node; }
    Node* NodePtr() const { return _node; }
    Runtime& GetRuntime() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // The component's scene settings; described once for loading, dumps and cloning.
    virtual void Describe(Fields&) {}
    // The registered type name (what scene files call it).
    const std::string& TypeName() const { return _typeName; }

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnGui() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class Runtime;
    friend class SceneBuilder;
    Node* _node = nullptr;
    std::string _typeName;
    bool _enabled = true;
    bool _created = false;       // OnCreate ran
    bool _enabledState = false;  // OnEnable ran without a matching OnDisable
    bool _startQueued = false;
    bool _started = false;
};

}  // namespace Engine

#include "engine/Core/Node.h"
