#pragma once

namespace Engine {

class Runtime;

// A platform layer plugged into the loop (physics, input, UI events, renderer). Each hook
// runs at its place in the frame; see Runtime::Step.
class RuntimeSystem {
public:
    virtual ~RuntimeSystem() = default;
    // Physics: one fixed step of the simulation, then its contact events.
    virtual void Simulate(float /*step*/) {}
    virtual void DispatchContacts() {}
    // Input: the pointer's state for this frame, then UI event delivery.
    virtual void ReadInput() {}
    virtual void DeliverInput() {}
    // After the frame update: follow cameras, then drawing and the GUI pass.
    virtual void LateUpdate() {}
    // Before each draw: where the drawing shows things (the bodies' interpolated poses).
    virtual void PrepareDraw() {}
    virtual void Render() {}
    // After deferred destroys and scene loads.
    virtual void EndFrame() {}
};

}  // namespace Engine
