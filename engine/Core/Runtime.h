#pragma once
#include <any>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/Log.h"
#include "engine/Core/Node.h"
#include "engine/Core/Random.h"
#include "engine/Core/RuntimeSystem.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Screen.h"
#include "engine/Core/ServiceTable.h"
#include "engine/Core/Time.h"
#include "engine/Reactive/MessageBroker.h"
#include "engine/Reactive/Observable.h"
#include "engine/Reactive/RoutineRunner.h"
#include "engine/Reactive/Subject.h"
#include "engine/Reactive/Unit.h"

namespace Engine {

class AssetLoader;
class NodeTemplate;
namespace Storage {
class SettingsStore;
}

struct RuntimeOptions {
    std::filesystem::path contentDir = "content";
    // Where settings.json lives; empty keeps progress in memory only (tests).
    std::filesystem::path dataDir;
    uint64_t seed = 0x5C4A9Du;
    // Launch settings from the command line that the game may read ("level" -> "3").
    std::map<std::string, std::string> arguments;
    // The sound device: "" none (tests), "default" the system's, or an SDL driver name.
    std::string audioDriver;
};

// The loop and everything it owns. One frame (Step) runs, in this order:
//  1. pending start steps, in creation order;
//  2. physics steps as the accumulated time asks: physics-step hooks and tick streams, one
//     simulation step, contact streams;
//  3. input: pointer state, then UI event delivery;
//  4. frame hooks, frame tick streams, change watchers, due delay timers, frame routines;
//  5. late update, render and GUI pass (window only);
//  6. deferred destroys, then a requested scene load (and the destroys its creation hooks
//     asked for), then settings are written if changed.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // One frame of `seconds`, drawn at its place (step 5) when a renderer is plugged in.
    void Step(float seconds);
    // The same frame without the render and GUI pass: a loop that runs several frames to
    // catch up with the wall clock draws only the latest, with Render.
    void Advance(float seconds);
    // Draws the current state (the systems' render hooks); changes nothing of the game.
    // `frameFraction` places the drawing's moment inside the last frame (1 at its end, 0 at
    // its start): moving bodies are drawn where they were then, between physics steps.
    void Render(float frameFraction = 1.0f);
    // The moment being drawn, as a fraction of the last frame (see Render).
    float DrawFraction() const { return _drawFraction; }
    // The game time being drawn.
    double DrawMoment() const { return _time.time - (1.0 - _drawFraction) * _time.deltaTime; }
    // Game time since the last physics step, not yet stepped.
    double PhysicsRemainder() const { return _physicsAccumulator; }
    // Unloads every scene and writes the settings; the destructor does it too.
    void Shutdown();

    Time& GetTime() { return _time; }
    Screen& GetScreen() { return _screen; }
    Log& GetLog() { return _log; }
    Random& GetRandom() { return _random; }
    SceneManager& Scenes() { return *_scenes; }
    Reactive::MessageBroker& Broker() { return _broker; }
    Storage::SettingsStore& Settings() { return *_settings; }
    AssetLoader& Assets() { return *_assets; }
    ComponentRegistry& Registry() { return _registry; }
    Reactive::RoutineRunner& Routines() { return _routines; }
    // Shared tools found by type in constant time (fonts, canvases, animation properties).
    ServiceTable& Services() { return _services; }
    const RuntimeOptions& Options() const { return _options; }
    // The run's one seed: the game's random source and every effect's own are drawn from it.
    uint64_t Seed() const { return _options.seed; }

    // ---- nodes
    // A new live node under `parent`, or a root of the active scene. Null, with the run failed,
    // while the parent's children are walked.
    Node* CreateNode(std::string name, Node* parent = nullptr);
    // A fresh copy of the template (or of a live node); references inside the copy point
    // into the copy. Null, with one log line, when the template fails to build.
    Node* Instantiate(const NodeTemplate& tmpl, Node* parent = nullptr);
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    // Destroys a node (with its subtree) or a component at the end of the frame, or after
    // the delay.
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void KeepAcrossLoads(Node* node) { _scenes->KeepAcrossLoads(node); }

    // ---- streams
    Reactive::Observable<int64_t> EveryFrame() const { return _frameTicks.AsObservable(); }
    Reactive::Observable<Reactive::Unit> EveryPhysicsStep() const {
        return _physicsTicks.AsObservable();
    }
    // Fires once, in the frame in which `seconds` of game time have passed.
    Reactive::Observable<Reactive::Unit> Timer(double seconds);
    // The first sample at once, then every change, sampled once per frame.
    template <class T>
    Reactive::Observable<T> WatchChanges(std::function<T()> sample) {
        auto ticks = _watcherTicks.AsObservable();
        return Reactive::Observable<T>(
            [ticks, sample](typename Reactive::Observable<T>::Observer o) {
                auto last = std::make_shared<T>(sample());
                o(*last);
                return ticks.Subscribe(Reactive::SubscriptionOwner::OuterStream(),
                                       [last, sample, o](const Reactive::Unit&) {
                                           T now = sample();
                                           if (!(now == *last)) {
                                               *last = now;
                                               o(now);
                                           }
                                       });
            });
    }
    // Starts a frame routine tied to a node (it ends with the node) and to any other guards.
    Reactive::RoutineRunner::Id StartRoutine(Node* owner, Reactive::FrameRoutine routine,
                                             std::vector<ObjectHandle> guards = {});

    // ---- systems
    // How systems and walks are ruled:
    //  - Step walks the systems list several times a frame, and a system's hooks run game
    //    code (clicks, contacts), so the list must not change during a step. Register every
    //    system before the first Step, in a module's registration function
    //    (engine/<Module>/<Module>Registration.cpp); AddSystem during a step is refused.
    //  - A system's `Of(runtime)` is a plain lookup that never creates (null when its module
    //    was not registered), so enabling a component can never add one.
    //  - GetSystem is a linear search: code that runs every frame or physics step resolves
    //    the systems it needs once, at construction or in OnCreate, and keeps the pointer.
    //    What takes no part in the frame is a service (Services), found by type at once.
    //    Systems live as long as the runtime: no component hook ever runs without them.
    //  - Other walks (subscribers, routines, components) snapshot what they walk or walk by
    //    index; a change to a node's children during a walk of them is refused (Node).
    // Null, with the run failed and one error line, when called during a step.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        if (_stepping) {
            RefuseSystemDuringStep(typeid(T).name());
            return nullptr;
        }
        T* raw = system.get();
        _systems.push_back(std::move(system));
        return raw;
    }
    // The runtime's one T, added now unless it is there already: for registration functions,
    // where a system that several modules use is made by whichever registers first.
    template <class T, class... Args>
    T* InstallSystem(Args&&... args) {
        if (T* existing = GetSystem<T>()) return existing;
        return AddSystem(std::make_unique<T>(std::forward<Args>(args)...));
    }
    size_t SystemCount() const { return _systems.size(); }
    template <class T>
    T* GetSystem() const {
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Every system that is also a T (a role such as Render::UiDrawSource), in the order added.
    template <class T>
    std::vector<T*> GetSystems() const {
        std::vector<T*> out;
        for (auto& s : _systems)
            if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
        return out;
    }

    // The one shared instance of T for this runtime (a pool, say), held weakly: whoever owns
    // it decides its lifetime, and the slot reads empty once it is gone.
    template <class T>
    std::weak_ptr<T>& SharedInstance() {
        auto it = _sharedInstances.find(typeid(T));
        if (it == _sharedInstances.end())
            it = _sharedInstances.emplace(typeid(T), std::weak_ptr<T>()).first;
        return std::any_cast<std::weak_ptr<T>&>(it->second);
    }

    // Live components in creation order (skips those pending destruction).
    void ForEachComponent(const std::function<void(Component&)>& fn);

    // ---- failure: a content error ends the run with a non-zero exit code
    void Fail(const std::string& message, int exitCode = 1);
    // The same, said once in the log, for a failure the player is shown: the run goes on,
    // and only its exit code says it failed.
    void FailAndGoOn(const std::string& message, int exitCode = 1);
    bool Failed() const { return _exitCode != 0; }
    int ExitCode() const { return _exitCode != 0 ? _exitCode : _shownExitCode; }
    void RequestQuit() { _quitRequested = true; }
    // False where there is no window to close (the browser): a player's QUIT goes back to the
    // main screen instead of ending the run.
    bool CanQuit() const { return _canQuit; }
    void SetCanQuit(bool can) { _canQuit = can; }
    bool QuitRequested() const { return _quitRequested || Failed(); }

    // ---- lifecycle plumbing used by Node, Component and SceneManager
    void GoLive(Node* root);
    void PropagateActive(Node* node, bool active);
    void ActivateComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(Object* object);

private:
    // Rounds of start steps, and of destroys, that one frame runs before leaving the rest
    // to the next (with one log line): a chain that keeps making more cannot hang a frame.
    static constexpr int kMaxRounds = 64;
    struct PendingDestroy {
        ObjectHandle target;
        double due;
    };
    struct PendingTimer {
        double due;
        uint64_t order;
        std::shared_ptr<std::function<void()>> fire;
    };
    // Puts a freshly built tree under `parent` (or the active scene) and brings it to life.
    Node* Adopt(std::unique_ptr<Node> root, Node* parent);
    void RefuseSystemDuringStep(const char* type);
    void RunFrame(float seconds, bool draw);
    void RunStartSteps();
    static bool OnItsWayOut(const Node* node);
    void RunPhysics(float seconds);
    void RunFrameUpdate();
    void RunTimers();
    // Runs fn for each started, live, active and enabled component of a hook's list.
    template <class F>
    void WalkHooked(const std::vector<Ref<Component>>& list, F&& fn);
    // Drops the entries of destroyed components, once some were torn down.
    void PruneComponentLists();
    void ProcessDestroys();
    void MarkTree(Node* node, bool live);
    // Snapshots of one node's components and children for PropagateActive.
    struct ActivationScratch {
        std::vector<Ref<Component>> components;
        std::vector<Ref<Node>> children;
    };
    // One ActivationScratch per depth of nested PropagateActive calls, kept between walks so
    // switching a model on and off allocates nothing. Held by pointer: a deeper call may
    // grow the list while shallower ones still use theirs.
    class ActivationLevels {
    public:
        ActivationScratch& Enter();
        void Leave();
        struct Scope {
            explicit Scope(ActivationLevels& levels) : levels(levels), scratch(levels.Enter()) {}
            ~Scope() { levels.Leave(); }
            Scope(const Scope&) = delete;
            Scope& operator=(const Scope&) = delete;
            ActivationLevels& levels;
            ActivationScratch& scratch;
        };

    private:
        std::vector<std::unique_ptr<ActivationScratch>> _levels;
        size_t _depth = 0;
    };
    void TearDown(Node* node);
    void TearDown(Component* c);

    RuntimeOptions _options;
    Time _time;
    Screen _screen;
    Log _log;
    Random _random;
    ComponentRegistry _registry;
    Reactive::MessageBroker _broker;
    Reactive::RoutineRunner _routines;
    ActivationLevels _activationLevels;  // before the scenes: outlives their teardown
    ServiceTable _services;              // before the scenes and systems: outlives both
    std::unique_ptr<Storage::SettingsStore> _settings;
    std::unique_ptr<AssetLoader> _assets;
    std::unique_ptr<SceneManager> _scenes;
    std::vector<std::unique_ptr<RuntimeSystem>> _systems;

    std::unordered_map<std::type_index, std::any> _sharedInstances;
    // Every created component, in creation order; and those whose type has the frame or the
    // physics-step hook (or may have: types attached unknown), in the same order.
    std::vector<Ref<Component>> _components;
    std::vector<Ref<Component>> _frameComponents;
    std::vector<Ref<Component>> _physicsComponents;
    bool _componentsTornDown = false;  // lists hold entries of destroyed components
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<Component>> _startingNow;  // the round of start steps being run
    std::vector<PendingDestroy> _pendingDestroys;
    std::vector<PendingTimer> _timers;
    uint64_t _timerOrder = 0;
    Reactive::Subject<int64_t> _frameTicks;
    Reactive::Subject<Reactive::Unit> _physicsTicks;
    Reactive::Subject<Reactive::Unit> _watcherTicks;
    double _physicsAccumulator = 0.0;
    float _drawFraction = 1.0f;
    int _exitCode = 0;
    // Set by FailAndGoOn: the exit code of a run that went on past a failure it showed.
    int _shownExitCode = 0;
    std::set<std::string> _failures;  // each failure line is written once
    bool _quitRequested = false;
    bool _canQuit = true;
    bool _shutDown = false;
    bool _stepping = false;
};

}  // namespace Engine
