#include "engine/Reactive/FrameRoutine.h"

#include "engine/Core/Time.h"

namespace Engine::Reactive {

// wakeAt doubles as "the time of the last step", so WaitSeconds counts from the frame it
// was asked in.
bool FrameRoutine::Tick(Handle h, double now, bool firstStep) {
    if (!h || h.done()) return true;
    auto& p = h.promise();
    if (p.child) {
        if (!Tick(p.child, now, false)) return false;
        p.child.destroy();
        p.child = {};
        // The awaited routine ended this frame: the caller goes on in the same frame.
    } else if (!firstStep) {
        if (p.until) {
            if (!p.until()) return false;
            p.until = nullptr;
        } else if (p.skipFrame) {
            p.skipFrame = false;
        } else if (now + Time::dueTolerance < p.wakeAt) {
            return false;
        }
    }
    if (p.wakeAt < now || firstStep) p.wakeAt = now;
    h.resume();
    return h.done();
}

}  // namespace Engine::Reactive
