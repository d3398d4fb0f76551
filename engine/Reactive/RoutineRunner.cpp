/*
 * Start appends an entry and steps its routine straight away; Tick then walks the entries by index
 * once per frame and marks as stopped those that finished or lost a guard. Stop also only marks,
 * so entries leave the list solely at the end of Tick, when _ticking shows that no step is still
 * in progress.
 */
#include "engine/Reactive/RoutineRunner.h"

#include <algorithm>

namespace Engine::Reactive {

bool RoutineRunner::GuardsAlive(const Entry& e) {
    for (auto& g : e.guards) {
        const Object* target = g.Target();
        if (!target || target->IsDestroyPending()) return false;
    }
    return true;
}

RoutineRunner::Id RoutineRunner::Start(FrameRoutine routine, std::vector<ObjectHandle> guards) {
    auto entry = std::make_unique<Entry>(Entry{_nextId++, std::move(routine), std::move(guards)});
    entry->startFrame = _frame;
    const Id id = entry->id;
    // A dead guard or an empty routine still gets an id, but no entry is stored, so IsRunning
    // answers false for it.
    if (!GuardsAlive(*entry) || !entry->routine.Valid()) return id;
    // The entry itself stays put on the heap if the routine starts others during its step and
    // _entries reallocates.
    Entry* raw = entry.get();
    _entries.push_back(std::move(entry));
    ++_ticking;
    // The first step runs now, like any call; later steps once per frame.
    raw->routine.Tick(_now);
    --_ticking;
    return id;
}

// Marking instead of erasing lets a routine stop itself while its own coroutine is running; an
// unknown id changes nothing.
void RoutineRunner::Stop(Id id) {
    for (auto& e : _entries)
        if (e->id == id) e->stopped = true;
}

bool RoutineRunner::IsRunning(Id id) const {
    for (auto& e : _entries)
        if (e->id == id) return !e->stopped && !e->routine.Done();
    return false;
}

size_t RoutineRunner::Count() const {
    return std::count_if(_entries.begin(), _entries.end(),
                         [](auto& e) { return !e->stopped && !e->routine.Done(); });
}

void RoutineRunner::Tick(double now) {
    _now = now;
    ++_ticking;
    // Routines started during this pass take their first frame step next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *_entries[i];
        if (e.stopped || e.routine.Done()) continue;
        // While BeginFrame is unused, _frame and every startFrame stay 0, and without the first
        // test no routine would step again.
        if (_frame != 0 && e.startFrame == _frame) continue;  // stepped in Start this frame
        if (!GuardsAlive(e)) {
            e.stopped = true;
            continue;
        }
        if (e.routine.Tick(now)) e.stopped = true;
    }
    --_ticking;
    if (_ticking == 0)
        std::erase_if(_entries, [](auto& e) { return e->stopped || e->routine.Done(); });
}

}  // namespace Engine::Reactive
