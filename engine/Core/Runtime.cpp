/*
 * Drives the engine's frame and the life of nodes and components. A frame runs start steps, fixed
 * physics steps, input, frame hooks, timers, routines, late updates and drawing, then carries out
 * due destroys and a pending scene load. New trees come in through Adopt and GoLive, and
 * PropagateActive wakes their components; Destroy only queues, and ProcessDestroys later does the
 * teardown. Hooks may change the tree in the middle of a walk, so walks go by index or over weak
 * Refs and check each target again.
 */
#include "engine/Core/Runtime.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/SceneBuilder.h"
#include "engine/Reactive/MakeSubscription.h"
#include "engine/Storage/SettingsStore.h"

namespace Engine {

Runtime::Runtime(RuntimeOptions options) : _options(std::move(options)), _random(_options.seed) {
    _settings = std::make_unique<Storage::SettingsStore>(_log, _options.dataDir);
    _settings->Load();
    _assets = std::make_unique<AssetLoader>(*this, _options.contentDir);
    _scenes = std::make_unique<SceneManager>(*this);
}

Runtime::~Runtime() {
    Shutdown();
}

void Runtime::Shutdown() {
    // The destructor calls this as well, so a second call must do nothing.
    if (_shutDown) return;
    _shutDown = true;
    _scenes->UnloadAll();
    ProcessDestroys();
    // Flushed last, so settings changed by destroy hooks are part of it.
    _settings->Flush();
}

// ---- the frame ----------------------------------------------------------------------------

void Runtime::Step(float seconds) {
    RunFrame(seconds, true);
}

void Runtime::Advance(float seconds) {
    RunFrame(seconds, false);
}

void Runtime::Render(float frameFraction) {
    if (_shutDown) return;
    // A Render called from inside a step must not clear the flag the step still needs; only the
    // outermost call resets it.
    const bool outer = !_stepping;
    _stepping = true;  // systems stay as they are while they draw
    // A fraction that is not finite counts as a full frame; others are clamped, so 1.3 becomes 1
    // and -0.2 becomes 0.
    _drawFraction = std::isfinite(frameFraction) ? std::clamp(frameFraction, 0.0f, 1.0f) : 1.0f;
    for (auto& s : _systems) s->PrepareDraw();
    for (auto& s : _systems) s->Render();
    if (outer) _stepping = false;
}

void Runtime::RunFrame(float seconds, bool draw) {
    if (_shutDown) return;
    // A broken measurement (negative, NaN, infinite) must not poison the clock for good.
    if (!std::isfinite(seconds) || seconds < 0.0f || _time.paused) seconds = 0.0f;
    // A paused frame still runs in full with a delta of zero: the frame count rises and hooks run,
    // but the clock stands still.
    _time.deltaTime = seconds;
    _time.time += seconds;
    ++_time.frameCount;
    _routines.BeginFrame(_time.time);
    _stepping = true;

    RunStartSteps();
    RunPhysics(seconds);
    for (auto& s : _systems) s->ReadInput();
    for (auto& s : _systems) s->DeliverInput();
    RunFrameUpdate();
    for (auto& s : _systems) s->LateUpdate();
    if (draw) {
        _drawFraction = 1.0f;
        for (auto& s : _systems) s->PrepareDraw();
        for (auto& s : _systems) s->Render();
    }

    ProcessDestroys();
    _scenes->ProcessPendingLoad();
    // Destroys asked for while the new scene was created go now, before it ever starts.
    ProcessDestroys();
    for (auto& s : _systems) s->EndFrame();
    _stepping = false;
    // Entries are erased only here, after the frame's walks, because erasing would shift the list
    // under a walk that goes by index.
    PruneComponentLists();
    _settings->Flush();
}

void Runtime::RefuseSystemDuringStep(const char* type) {
    Fail(std::string("AddSystem during Runtime::Step (") + type +
         "): register systems before the first Step, in the module's registration function");
}

void Runtime::RunStartSteps() {
    // Components made during a start step get theirs in the same pass, for a few rounds; a
    // chain longer than that goes on next frame.
    for (int round = 0; round < kMaxRounds && !_pendingStarts.empty(); ++round) {
        // Swapped with a kept list, so neither loses its room.
        _startingNow.swap(_pendingStarts);
        _pendingStarts.clear();
        // Start hooks queue new components in _pendingStarts, not in the list walked here, so this
        // loop stays valid.
        for (auto& ref : _startingNow) {
            Component* c = ref.Get();
            if (!c || c->_started || c->IsDestroyPending()) continue;
            // Cleared before the checks below, so that EnableComponent can queue a component
            // skipped here as inactive.
            c->_startQueued = false;
            if (OnItsWayOut(c->_node)) continue;  // never starts: it goes at the end of this frame
            if (!c->IsActiveAndEnabled()) continue;  // queued again when next enabled
            // Set before the call: a repeated entry is then skipped above, and WalkHooked begins
            // to include the component.
            c->_started = true;
            c->OnStart();
        }
        _startingNow.clear();
    }
    if (!_pendingStarts.empty())
        _log.Warning("Start steps: still " + std::to_string(_pendingStarts.size()) +
                     " pending after " + std::to_string(kMaxRounds) +
                     " rounds (start steps that create components); the rest start next frame");
}

// Destroy marks just the object it was given, and the subtree is marked only at teardown, so a
// doomed ancestor has to be looked for upwards.
bool Runtime::OnItsWayOut(const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (n->IsDestroyPending()) return true;
    return false;
}

void Runtime::RunPhysics(float seconds) {
    // The cap bounds the catch-up after a long frame. With a step of 0.02 and a cap of 0.1, a
    // one-second hitch adds 0.1 and runs about five steps, not fifty.
    _physicsAccumulator += std::min(seconds, _time.maximumDeltaTime);
    const double step = _time.fixedDeltaTime;
    // A step of zero would never use up the accumulator, and the loop below would not end.
    if (step <= 0.0) return;
    // The small allowance lets a remainder that rounding left a hair short count as a whole step.
    // With a step of 0.02, 0.01999995 still runs one and leaves about -0.00000005 to even out
    // later.
    while (_physicsAccumulator + 1e-7 >= step) {
        _physicsAccumulator -= step;
        _time.fixedTime += step;
        _time.inPhysicsStep = true;
        // Hooks and tick subscribers come before the simulation, so what they set up is in place
        // for this step; contacts go out once all systems have simulated.
        WalkHooked(_physicsComponents, [](Component& c) { c.OnPhysicsStep(); });
        _physicsTicks.OnNext({});
        for (auto& s : _systems) s->Simulate(static_cast<float>(step));
        for (auto& s : _systems) s->DispatchContacts();
        _time.inPhysicsStep = false;
    }
}

void Runtime::RunFrameUpdate() {
    WalkHooked(_frameComponents, [](Component& c) { c.OnFrame(); });
    _frameTicks.OnNext(_time.frameCount);
    _watcherTicks.OnNext({});
    RunTimers();
    _routines.Tick(_time.time);
}

void Runtime::ForEachComponent(const std::function<void(Component&)>& fn) {
    // Unlike WalkHooked, this does not ask whether a component has started, so fn also sees those
    // whose OnStart is still to come. Components that fn creates are left out by the fixed count.
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _components[i].Get();
        if (c && !c->IsDestroyPending() && c->IsActiveAndEnabled()) fn(*c);
    }
}

template <class F>
void Runtime::WalkHooked(const std::vector<Ref<Component>>& list, F&& fn) {
    // By index up to the count at the start: components made by a hook join next time, and
    // the list may grow (and move) under the walk.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i].Get();
        if (!c) _componentsTornDown = true;  // gone some way other than a teardown
        if (c && c->_started && !c->IsDestroyPending() && c->IsActiveAndEnabled()) fn(*c);
    }
}

void Runtime::PruneComponentLists() {
    if (!_componentsTornDown) return;
    _componentsTornDown = false;
    auto gone = [](const Ref<Component>& c) { return !c; };
    std::erase_if(_components, gone);
    std::erase_if(_frameComponents, gone);
    std::erase_if(_physicsComponents, gone);
}

// ---- timers and routines ------------------------------------------------------------------

Reactive::Observable<Reactive::Unit> Runtime::Timer(double seconds) {
    return Reactive::Observable<Reactive::Unit>(
        [this, seconds](Reactive::Observable<Reactive::Unit>::Observer observer) {
            // Shared by the timer entry and the subscription: ending the subscription empties the
            // function, and RunTimers reads an empty one as a timer that was ended. The due time
            // counts from here, when an observer arrives, not from the call to Timer.
            auto fire =
                std::make_shared<std::function<void()>>([observer] { observer(Reactive::Unit{}); });
            _timers.push_back({_time.time + seconds, _timerOrder++, fire});
            // Weak, so that a subscription kept for long does not hold the function after its
            // timer has gone.
            std::weak_ptr<std::function<void()>> weak = fire;
            return Reactive::MakeSubscription([weak] {
                if (auto f = weak.lock()) *f = nullptr;
            });
        });
}

void Runtime::RunTimers() {
    // Due timers are copied out before any fires, because a callback may add to _timers. One added
    // that way waits for the next pass, even with a delay of zero.
    std::vector<PendingTimer> due;
    for (auto& t : _timers)
        if (t.due <= _time.time + Time::dueTolerance) due.push_back(t);
    // Timers ended before their time go too, so long ones ended early do not pile up.
    std::erase_if(_timers, [this](const PendingTimer& t) {
        return t.due <= _time.time + Time::dueTolerance || !*t.fire;
    });
    if (due.empty()) return;
    // Equal times fire in the order they were made: dues 2.0, 1.5, 2.0 with orders 0, 1, 2 fire as
    // 1, 0, 2.
    std::sort(due.begin(), due.end(),
              [](auto& a, auto& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& t : due) {
        // Taken out and emptied before the call, so it fires once at most. A timer ended by an
        // earlier callback of this pass is already empty and is skipped.
        auto fn = *t.fire;
        *t.fire = nullptr;
        if (fn) fn();
    }
}

Reactive::RoutineRunner::Id Runtime::StartRoutine(Node* owner, Reactive::FrameRoutine routine,
                                                  std::vector<ObjectHandle> guards) {
    if (owner) guards.push_back(owner->Handle());
    return _routines.Start(std::move(routine), std::move(guards));
}

// ---- nodes ----------------------------------------------------------------------------------

Node* Runtime::CreateNode(std::string name, Node* parent) {
    return Adopt(std::make_unique<Node>(this, std::move(name)), parent);
}

Node* Runtime::Adopt(std::unique_ptr<Node> root, Node* parent) {
    Node* raw = root.get();
    if (parent) {
        // On refusal the new tree is freed on return, without having gone live, and the caller
        // gets null.
        if (!parent->MayChangeChildren()) return nullptr;
        root->_parent = parent;
        // Needs the parent link set just above, since the active state is worked out from the
        // parent's.
        root->RefreshActive();
        parent->_children.push_back(std::move(root));
    } else {
        _scenes->ActiveScene().AddRoot(std::move(root));
    }
    // Under a parent that is not live yet no hooks run; GoLive on that parent's tree will reach
    // this one too.
    if (!parent || parent->IsLive()) GoLive(raw);
    return raw;
}

Node* Runtime::Instantiate(const NodeTemplate& tmpl, Node* parent) {
    std::unique_ptr<Node> root;
    try {
        // Built without hooks and outside the scene, so a template that fails at any point leaves
        // nothing behind: root frees the partial tree.
        SceneBuilder builder(*this, tmpl.Path(), true);
        root = builder.BuildOne(tmpl.NodeJson());
        builder.Finish();
    } catch (const ContentError& e) {
        Fail(e.what());
        return nullptr;
    }
    return Adopt(std::move(root), parent);
}

Node* Runtime::Instantiate(const Node& original, Node* parent) {
    std::vector<Node*> externals;
    std::vector<Asset*> assets;
    // Serialize fills both lists alongside the JSON, and the builder needs the same two to read it
    // back, so they are handed over before BuildOne.
    Json json = SceneBuilder::Serialize(original, externals, assets);
    std::unique_ptr<Node> root;
    try {
        SceneBuilder builder(*this, "<clone of " + original.Path() + ">", true);
        builder.SetExternals(externals);
        builder.SetExternalAssets(assets);
        root = builder.BuildOne(json);
        builder.Finish();
    } catch (const ContentError& e) {
        Fail(e.what());
        return nullptr;
    }
    return Adopt(std::move(root), parent);
}

void Runtime::Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyPending()) return;
    if (delaySeconds <= 0.0f) {
        object->MarkDestroyPending();
        // Lookups skip it from now on: layouts of its subtree must see the change.
        if (auto* node = dynamic_cast<Node*>(object))
            node->NoteChange();
        else if (auto* c = dynamic_cast<Component*>(object); c && c->NodePtr())
            c->GetNode().NoteChange();
    }
    // A delayed object is not marked, so it stays in use until its time and an immediate Destroy
    // can still overtake it. Only a handle is queued, which lets ProcessDestroys skip an object
    // that has died by then.
    _pendingDestroys.push_back({object->Handle(), _time.time + std::max(0.0f, delaySeconds)});
}

void Runtime::ProcessDestroys() {
    // Destroy hooks may ask for more destroys; those go in the same pass, for a few rounds.
    auto isDue = [this](const PendingDestroy& p) {
        return p.due <= _time.time + Time::dueTolerance;
    };
    for (int round = 0; round < kMaxRounds; ++round) {
        // Destroys waiting for a later time cost a frame no allocation.
        if (std::none_of(_pendingDestroys.begin(), _pendingDestroys.end(), isDue)) return;
        std::vector<PendingDestroy> due, later;
        for (auto& p : _pendingDestroys)
            (p.due <= _time.time + Time::dueTolerance ? due : later).push_back(p);
        if (due.empty()) return;
        // Put back before any hook runs, so that destroys asked for by hooks join this list and
        // are found in the next round.
        _pendingDestroys = std::move(later);
        for (auto& p : due)
            if (Object* target = p.target.Target()) DestroyNow(target);
    }
    const auto due = std::count_if(
        _pendingDestroys.begin(), _pendingDestroys.end(),
        [this](auto& p) { return p.due <= _time.time + Time::dueTolerance && p.target.Target(); });
    if (due > 0)
        _log.Warning("Destroys: still " + std::to_string(due) + " due after " +
                     std::to_string(kMaxRounds) +
                     " rounds (destroy hooks that destroy more); the rest go next frame");
}

void Runtime::DestroyNow(Object* object) {
    if (auto* node = dynamic_cast<Node*>(object)) {
        // Refused before any teardown while its own children, or its parent's, are walked.
        if (!node->MayChangeChildren() || (node->Parent() && !node->Parent()->MayChangeChildren()))
            return;
        // Hooks run by the teardown may delete the node; after that the pointer must not be
        // touched, and only the Ref can tell.
        Ref<Node> guard(node);
        TearDown(node);
        if (!guard) return;
        auto owned = node->DetachFromOwner();
        owned.reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        Ref<Component> guard(c);
        TearDown(c);
        if (!guard) return;
        // Searched only after the hooks have run, as they may have added or removed components and
        // moved the list.
        auto& list = c->_node->_components;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
}

void Runtime::TearDown(Component* c) {
    _componentsTornDown = true;
    c->MarkDestroyPending();
    // OnDisable comes first, then OnDestroy, and subscriptions end last. A component that never
    // had OnCreate gets no OnDestroy, and clearing the flag before the hook keeps it from running
    // twice.
    DisableComponent(c);
    if (c->_created) {
        c->_created = false;
        c->OnDestroy();
    }
    c->_subscriptions.End();
}

void Runtime::TearDown(Node* node) {
    // Every component hears OnDisable before any hears OnDestroy, like a scene unload.
    _componentsTornDown = true;
    // The whole subtree is marked and listed, parents before children, before the first hook runs.
    // Refs are kept because a hook may delete some of these objects.
    std::vector<Ref<Component>> comps;
    std::vector<Ref<Node>> nodes;
    std::function<void(Node*)> collect = [&](Node* n) {
        n->MarkDestroyPending();
        nodes.emplace_back(n);
        for (auto& c : n->_components) comps.emplace_back(c.get());
        n->ForEachChild([&](Node& ch) { collect(&ch); });
    };
    collect(node);
    for (auto& c : comps) {
        if (!c) continue;
        c->MarkDestroyPending();
        DisableComponent(c.Get());
    }
    for (auto& c : comps)
        if (c && c->_created) {
            c->_created = false;
            c->OnDestroy();
        }
    for (auto& c : comps)
        if (c) c->_subscriptions.End();
    for (auto& n : nodes) {
        if (!n) continue;
        // Moved out first, since ending a subscription may run code that changes _tied.
        auto tied = std::move(n->_tied);
        n->_tied.clear();
        for (auto& s : tied) s.End();
    }
}

// ---- lifecycle ------------------------------------------------------------------------------

void Runtime::MarkTree(Node* node, bool live) {
    node->_live = live;
    node->ForEachChild([&](Node& ch) { MarkTree(&ch, live); });
}

void Runtime::GoLive(Node* root) {
    // The whole tree is marked before any hook runs, because PropagateActive skips children that
    // are not live. In an inactive root, components wait for OnCreate until an activation walk
    // reaches them.
    MarkTree(root, true);
    if (root->ActiveInHierarchy()) PropagateActive(root, true);
}

Runtime::ActivationScratch& Runtime::ActivationLevels::Enter() {
    // The levels are boxed, so growing this list does not move the scratch an outer walk still
    // refers to.
    if (_depth == _levels.size()) _levels.push_back(std::make_unique<ActivationScratch>());
    return *_levels[_depth++];
}

void Runtime::ActivationLevels::Leave() {
    // Walks must leave in the reverse of the order they entered, as this empties the deepest level
    // in use.
    ActivationScratch& level = *_levels[--_depth];
    // Emptied, not freed: the next walk at this depth reuses the room.
    level.components.clear();
    level.children.clear();
}

void Runtime::PropagateActive(Node* node, bool active) {
    // Hooks may add, remove or (de)activate anything, so the walk goes over snapshots. Each
    // depth of the walk, and of walks that hooks start inside it, keeps its own pair of lists.
    ActivationLevels::Scope scope(_activationLevels);
    ActivationScratch& scratch = scope.scratch;
    Ref<Node> self(node);
    for (auto& c : node->_components) scratch.components.emplace_back(c.get());
    for (auto& c : scratch.components) {
        // A hook may have deleted the node or switched it back; going on would send hooks for a
        // state that no longer holds.
        if (!self || node->ActiveInHierarchy() != active) return;
        if (!c || c->IsDestroyPending()) continue;
        if (active)
            ActivateComponent(c.Get());
        else
            DisableComponent(c.Get());
    }
    if (!self) return;
    // Listed after the component hooks, so children they added are included and those they removed
    // are not.
    node->ForEachChild([&](Node& ch) { scratch.children.emplace_back(&ch); });
    // A child switched off by itself is passed over with its subtree, since its state does not
    // follow the parent's.
    for (auto& ch : scratch.children)
        if (ch && ch->_activeSelf && ch->_live) PropagateActive(ch.Get(), active);
}

void Runtime::ActivateComponent(Component* c) {
    Ref<Component> guard(c);
    if (!c->_created) {
        // Set before OnCreate, so an activation walk started by the hook does not create the
        // component again.
        c->_created = true;
        _components.emplace_back(c);
        if (c->HasHook(kFrameHook)) _frameComponents.emplace_back(c);
        if (c->HasHook(kPhysicsStepHook)) _physicsComponents.emplace_back(c);
        c->OnCreate();
        if (!guard || c->IsDestroyPending()) return;
    }
    // Asked afresh, because OnCreate may have disabled the component, switched off its node or
    // caused it to be enabled already.
    if (c->_enabled && !c->_enabledState && c->_node->ActiveInHierarchy()) EnableComponent(c);
}

void Runtime::EnableComponent(Component* c) {
    // A component not created yet is left alone; ActivateComponent enables it after OnCreate.
    if (c->_enabledState || !c->_created) return;
    c->_enabledState = true;
    // Enabling, disabling and enabling again before the start steps leaves one entry in the queue.
    if (!c->_started && !c->_startQueued) {
        c->_startQueued = true;
        _pendingStarts.emplace_back(c);
    }
    c->OnEnable();
}

void Runtime::DisableComponent(Component* c) {
    // No OnDisable without an OnEnable before it. The state changes before the hook, so a nested
    // disable does nothing.
    if (!c->_enabledState) return;
    c->_enabledState = false;
    c->OnDisable();
}

void Runtime::Fail(const std::string& message, int exitCode) {
    // The same broken file met again (each part made from it, say) is said once.
    if (!_failures.insert(message).second) return;
    _log.Error(message);
    // The first nonzero code stays: failures with 2 and then 3 leave 2.
    if (_exitCode == 0) _exitCode = exitCode;
}

void Runtime::FailAndGoOn(const std::string& message, int exitCode) {
    // The set is shared with Fail, so a message already reported there is ignored here, code
    // included. This code is kept apart and leaves _exitCode as it was.
    if (!_failures.insert(message).second) return;
    _log.Error(message);
    if (_shownExitCode == 0) _shownExitCode = exitCode;
}

}  // namespace Engine
