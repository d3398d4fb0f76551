/*
 * Plays a controller's clips on a node. Advance makes sure a state is entered, takes at most one
 * transition, moves clip time forward, then poses nodes through Sample and raises events through
 * FireEvents. Parameters live in _values at their index in the controller, and Slot turns an id
 * into that index. Since setters and event receivers can call back into the machine, Restart and
 * Enter bump _epoch, and work in progress stops once Intact sees the change.
 */
#include "engine/Animation/AnimationStateMachine.h"

#include <algorithm>
#include <cmath>

#include "engine/Animation/AnimationEventReceiver.h"
#include "engine/Animation/AnimationProperties.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"

namespace Engine::Animation {

namespace {
// A frame far longer than a looping clip still raises each event at most this many times.
constexpr double kMaxPassesPerStep = 64.0;

const char* KindName(AnimatorController::ParameterType type) {
    switch (type) {
        case AnimatorController::ParameterType::Trigger:
            return "trigger";
        case AnimatorController::ParameterType::Bool:
            return "bool";
        case AnimatorController::ParameterType::Int:
            return "int";
        case AnimatorController::ParameterType::Float:
            return "float";
    }
    return "?";
}
}  // namespace

void AnimationStateMachine::OnFrame() {
    Advance(GetRuntime().GetTime().deltaTime);
}

void AnimationStateMachine::SetController(AnimatorController* controller) {
    _controller = Ref<AnimatorController>(controller);
    Restart();
}

void AnimationStateMachine::Restart() {
    ++_epoch;
    // No state is entered yet; the next Advance enters the default one, so until then the state
    // name is empty.
    _state = -1;
    _time = 0.0;
    _fresh = false;
    _bindings.clear();
    _values.clear();
    // Filled in the controller's order, so a parameter's index is also its slot.
    if (auto* c = _controller.Get())
        for (auto& p : c->Parameters()) _values.push_back(p.defaultValue);
}

// ---- parameters -----------------------------------------------------------------------------

int AnimationStateMachine::Slot(int id, ParameterType type, std::string_view name) {
    auto* c = _controller.Get();
    if (!c) return -1;
    const int index = c->ParameterIndex(id);
    const bool fits = index >= 0 && c->Parameters()[static_cast<size_t>(index)].type == type;
    if (fits && static_cast<size_t>(index) < _values.size()) return index;
    if (_warned.insert(id).second && NodePtr()) {
        const std::string what = index >= 0 ? "parameter \"" +
                                                  c->Parameters()[static_cast<size_t>(index)].name +
                                                  "\" is not a " + KindName(type)
                                 : name.empty() ? "has no parameter with id " + std::to_string(id)
                                                : "has no parameter \"" + std::string(name) + "\"";
        GetRuntime().GetLog().Warning("AnimationStateMachine on \"" + GetNode().Path() + "\" (" +
                                      c->Path() + "): " + what);
    }
    return -1;
}

// Every parameter type is stored as a double, which holds any 32-bit int exactly.
void AnimationStateMachine::Set(int id, ParameterType type, double value, std::string_view name) {
    if (int i = Slot(id, type, name); i >= 0) _values[static_cast<size_t>(i)] = value;
}

double AnimationStateMachine::Get(int id, ParameterType type, std::string_view name) {
    const int i = Slot(id, type, name);
    return i >= 0 ? _values[static_cast<size_t>(i)] : 0.0;
}

bool AnimationStateMachine::HasParameter(int id) const {
    auto* c = _controller.Get();
    return c && c->ParameterIndex(id) >= 0;
}

// ---- state ----------------------------------------------------------------------------------

const std::string& AnimationStateMachine::CurrentStateName() const {
    static const std::string none;
    auto* c = _controller.Get();
    if (!c || _state < 0) return none;
    return c->States()[static_cast<size_t>(_state)].name;
}

double AnimationStateMachine::NormalizedTime() const {
    auto* c = _controller.Get();
    if (!c || _state < 0) return 0.0;
    const AnimationClip* clip = c->States()[static_cast<size_t>(_state)].clip;
    const double length = clip ? clip->Length() : 0.0;
    // A state with nothing to play has played once as soon as any time passed in it.
    if (length <= 0.0) return _time > 0.0 ? INFINITY : 0.0;
    // Not wrapped for loops: 0.75 seconds into a 0.5 second clip gives 1.5, so an exit time of 1
    // means after one full pass.
    return _time / length;
}

void AnimationStateMachine::Advance(float seconds) {
    auto* c = _controller.Get();
    if (!c || c->States().empty() || !IsActiveAndEnabled()) return;
    // A controller assigned without a restart (read from a file after enabling) starts here.
    if (_values.size() != c->Parameters().size()) Restart();
    if (_state < 0) Enter(c->DefaultState());
    // Runs before time moves, so exit times are judged by the time reached in the previous step,
    // and a state entered here receives this whole step.
    TryTransition();
    const auto& state = c->States()[static_cast<size_t>(_state)];
    const double before = _time;
    // A negative step counts as 0. A step of 0.1 at speed 2 adds 0.2 seconds of clip time.
    _time += static_cast<double>(std::max(seconds, 0.0f)) * state.speed;
    const bool fresh = _fresh;
    // Cleared before any outside code runs, so a nested Advance that enters a state keeps its own
    // flag.
    _fresh = false;
    // Time has still moved, which is what lets NormalizedTime report a state without a clip as
    // played.
    if (!state.clip) return;
    // Poses and events can run other components' code, which may disable, restart or
    // destroy this machine: stop as soon as that happens.
    const Guard guard = MakeGuard();
    Sample(*state.clip, guard);
    if (Intact(guard)) FireEvents(*state.clip, before, _time, fresh, guard);
}

bool AnimationStateMachine::TryTransition() {
    const auto& transitions = _controller->Transitions();
    // Transitions from any state come first, then the current state's, each in file order.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : transitions) {
            if (pass == 0 ? t.from != AnimatorController::kAnyState : t.from != _state) continue;
            // Re-entering the current state from any state needs a fresh request (a trigger);
            // a bool that stays true would otherwise restart it every frame.
            if (pass == 0 && t.to == _state && !t.usesTrigger) continue;
            if (t.exitTime && NormalizedTime() < *t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            // Only the triggers of the transition being taken are used up; others stay set for a
            // later step.
            for (auto& cond : t.conditions)
                if (_controller->Parameters()[static_cast<size_t>(cond.parameter)].type ==
                    ParameterType::Trigger)
                    _values[static_cast<size_t>(cond.parameter)] = 0.0;
            Enter(t.to);
            return true;
        }
    }
    return false;
}

bool AnimationStateMachine::ConditionsHold(const AnimatorController::Transition& t) const {
    using Test = AnimatorController::Test;
    // An empty list holds, so a transition with only an exit time fires as soon as that time is
    // reached. Indexing _values relies on Advance having matched its size to the parameters.
    for (auto& cond : t.conditions) {
        const double v = _values[static_cast<size_t>(cond.parameter)];
        bool holds = false;
        switch (cond.test) {
            case Test::Set:
                holds = v != 0.0;
                break;
            case Test::Equals:
                holds = v == cond.threshold;
                break;
            case Test::NotEqual:
                holds = v != cond.threshold;
                break;
            case Test::Greater:
                holds = v > cond.threshold;
                break;
            case Test::Less:
                holds = v < cond.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void AnimationStateMachine::Enter(int state) {
    ++_epoch;
    _state = state;
    _time = 0.0;
    _fresh = true;
    _bindings.clear();
    const AnimationClip* clip = _controller->States()[static_cast<size_t>(state)].clip;
    if (!clip) return;
    // Without a property table the bindings stay empty, so nothing is posed, but time and events
    // still run.
    const auto* properties = AnimationProperties::Of(GetRuntime());
    if (!properties) return;
    // One binding per track, in track order, because Sample pairs them by index. A missing node or
    // property still gets an entry to keep that pairing.
    for (auto& track : clip->Tracks())
        _bindings.push_back(
            {Ref<Node>(GetNode().Find(track.path)), properties->Find(track.property)});
}

// ---- posing and events ----------------------------------------------------------------------

void AnimationStateMachine::Sample(const AnimationClip& clip, const Guard& guard) {
    const double length = clip.Length();
    // With length 0.5 and _time 1.2, a looping clip is sampled at 0.2 and any other is held at
    // 0.5.
    const double t =
        clip.Loop() && length > 0.0 ? std::fmod(_time, length) : std::min(_time, length);
    const auto& tracks = clip.Tracks();
    for (size_t i = 0; i < _bindings.size() && i < tracks.size(); ++i) {
        Binding& b = _bindings[i];
        if (!b.node) {
            // Not there when the state began, or destroyed since: look again.
            b.node = Ref<Node>(GetNode().Find(tracks[i].path));
            // The remembered values belong to the previous node, so they must not be reused for
            // this one.
            b.wrote = false;
        }
        if (!b.node || !b.property) continue;
        Node& node = *b.node;
        const glm::vec4 current = b.property->get(node);
        // Channels the clip leaves alone keep their value; when nobody else touched the
        // property, keep ours exactly (Euler angles do not read back as they were written).
        glm::vec4 value = b.wrote && current == b.readBack ? b.written : current;
        for (size_t ch = 0; ch < 4; ++ch) {
            const auto& curve = tracks[i].channels[ch];
            if (!curve) continue;
            const float at = static_cast<float>(t);
            value[static_cast<int>(ch)] =
                b.property->stepped ? curve->EvaluateStep(at) : curve->Evaluate(at);
        }
        b.property->set(node, value);
        // Must come before b is used again: the setter may have led to a restart, which clears
        // _bindings and leaves b dangling.
        if (!Intact(guard)) return;
        b.written = value;
        // Read through the getter so the next step can compare like with like: an equal reading
        // means nobody else changed the property, and the written value is used again.
        b.readBack = b.property->get(node);
        b.wrote = true;
    }
}

void AnimationStateMachine::FireEvents(const AnimationClip& clip, double from, double to,
                                       bool includeStart, const Guard& guard) {
    const auto& events = clip.Events();
    if (events.empty()) return;
    const double length = clip.Length();
    // The window excludes lo and includes hi, so an event on the border of two steps fires once:
    // at 0.25 it belongs to the step 0.2 to 0.25, not to the next. withLo lets a state just
    // entered raise its events at time 0.
    auto fireWithin = [&](double lo, double hi, bool withLo) {
        for (auto& e : events) {
            // Relies on events being in time order.
            if (e.time > hi) break;
            if (withLo ? e.time < lo : e.time <= lo) continue;
            Dispatch(e.name);
            // A receiver may have restarted or destroyed the machine, so neither the events nor
            // any member is touched after a failed check.
            if (!Intact(guard)) return false;
        }
        return true;
    };
    if (!clip.Loop() || length <= 0.0) {
        fireWithin(from, to, includeStart);
        return;
    }
    // Each pass of a loop raises its events once; a pass that began inside (from, to]
    // includes its time 0.
    double first = std::floor(from / length);
    const double last = std::floor(to / length);
    // Drops the oldest passes and keeps the latest, which bounds the loop below.
    if (last - first > kMaxPassesPerStep) first = last - kMaxPassesPerStep;
    for (double k = first; k <= last; k += 1.0) {
        const double start = k * length;
        // Compared with the real first pass rather than with first, which the cap may have moved.
        const bool withStart = (k == std::floor(from / length) && includeStart) || start > from;
        if (!fireWithin(from - start, std::min(to - start, length), withStart)) return;
    }
}

void AnimationStateMachine::Dispatch(const std::string& name) {
    // Collected before any call, because a receiver may add or remove components and upset a loop
    // over the live list. The Ref tells whether a component still exists before its raw receiver
    // pointer is used.
    std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
    for (auto& c : GetNode().Components())
        if (auto* r = dynamic_cast<AnimationEventReceiver*>(c.get()))
            receivers.emplace_back(c.get(), r);
    for (auto& [ref, receiver] : receivers)
        if (ref && !ref->IsDestroyPending()) receiver->OnAnimationEvent(name);
}

bool AnimationStateMachine::Intact(const Guard& guard) const {
    // The guard's self comes first: if the machine is gone, the test ends before reading any of
    // its members. The guard itself lives on Advance's stack, so it can still be read.
    return guard.self && guard.epoch == _epoch && !IsDestroyPending() && IsActiveAndEnabled();
}

void AnimationStateMachine::Describe(Fields& f) {
    // Only the controller is described; state, time and parameter values are rebuilt by Restart
    // and Enter.
    f("_controller", _controller);
}

}  // namespace Engine::Animation
