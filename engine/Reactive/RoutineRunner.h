#pragma once
#include <memory>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Reactive/FrameRoutine.h"
#include "engine/Reactive/RoutineId.h"

namespace Engine::Reactive {

// Runs frame routines once per frame, in start order. A routine may be tied to objects
// (its node, or what it works on): it ends quietly, without another step, once any of
// them is gone.
class RoutineRunner {
public:
    using Id = RoutineId;

    // Starts the routine at once: it runs up to its first wait within this call.
    Id Start(FrameRoutine routine, std::vector<ObjectHandle> guards = {});
    void Stop(Id id);
    bool IsRunning(Id id) const;
    void Tick(double now);
    void SetNow(double now) { _now = now; }
    // Called as each frame begins: a routine started during a frame has had that frame's
    // step in Start, so Tick leaves it for the next frame.
    void BeginFrame(double now) {
        _now = now;
        ++_frame;
    }
    size_t Count() const;

private:
    struct Entry {
        Id id;
        FrameRoutine routine;
        std::vector<ObjectHandle> guards;
        bool stopped = false;
        uint64_t startFrame = 0;
    };
    static bool GuardsAlive(const Entry& e);
    std::vector<std::unique_ptr<Entry>> _entries;
    Id _nextId = 1;
    double _now = 0.0;
    int _ticking = 0;
    uint64_t _frame = 0;  // frames begun; 0 while BeginFrame is not used
};

}  // namespace Engine::Reactive
