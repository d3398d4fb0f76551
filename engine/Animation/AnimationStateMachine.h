#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Component.h"

namespace Engine::Animation {

struct AnimatedProperty;

// Runs an AnimatorController on its node: once per frame it takes at most one transition
// whose conditions hold, advances the current state by the frame's length, poses the nodes
// its clip animates and raises the clip's events on this node's AnimationEventReceivers.
// A disabled machine does not advance; enabling it again (or its node) starts over from the
// default state with every parameter at its default. A trigger stays set until a transition
// uses it (or ResetTrigger). Scene setting: "_controller", the controller's asset path.
class AnimationStateMachine : public Component {
    using ParameterType = AnimatorController::ParameterType;

public:
    SCRAPDASH_TYPE_NAME("AnimationStateMachine");

    // A parameter's id from its name (32-bit FNV-1a): the same in every run and build.
    static constexpr int ParameterId(std::string_view name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<uint8_t>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    void Describe(Fields& f) override;
    void OnEnable() override { Restart(); }
    void OnFrame() override;

    AnimatorController* Controller() const { return _controller.Get(); }
    // Starts over with the new controller.
    void SetController(AnimatorController* controller);

    // Parameters by id or name. An unknown name or a parameter of another type logs one
    // warning (once per parameter) and is ignored; reads then give false or 0.
    void SetTrigger(int id) { Set(id, ParameterType::Trigger, 1.0, {}); }
    void SetTrigger(std::string_view name) {
        Set(ParameterId(name), ParameterType::Trigger, 1.0, name);
    }
    void ResetTrigger(int id) { Set(id, ParameterType::Trigger, 0.0, {}); }
    void ResetTrigger(std::string_view name) {
        Set(ParameterId(name), ParameterType::Trigger, 0.0, name);
    }
    bool GetTrigger(int id) { return Get(id, ParameterType::Trigger, {}) != 0.0; }
    bool GetTrigger(std::string_view name) {
        return Get(ParameterId(name), ParameterType::Trigger, name) != 0.0;
    }
    void SetBool(int id, bool value) { Set(id, ParameterType::Bool, value ? 1.0 : 0.0, {}); }
    void SetBool(std::string_view name, bool value) {
        Set(ParameterId(name), ParameterType::Bool, value ? 1.0 : 0.0, name);
    }
    bool GetBool(int id) { return Get(id, ParameterType::Bool, {}) != 0.0; }
    bool GetBool(std::string_view name) {
        return Get(ParameterId(name), ParameterType::Bool, name) != 0.0;
    }
    void SetInt(int id, int value) { Set(id, ParameterType::Int, value, {}); }
    void SetInt(std::string_view name, int value) {
        Set(ParameterId(name), ParameterType::Int, value, name);
    }
    int GetInt(int id) { return static_cast<int>(Get(id, ParameterType::Int, {})); }
    int GetInt(std::string_view name) {
        return static_cast<int>(Get(ParameterId(name), ParameterType::Int, name));
    }
    void SetFloat(int id, float value) { Set(id, ParameterType::Float, value, {}); }
    void SetFloat(std::string_view name, float value) {
        Set(ParameterId(name), ParameterType::Float, value, name);
    }
    float GetFloat(int id) { return static_cast<float>(Get(id, ParameterType::Float, {})); }
    float GetFloat(std::string_view name) {
        return static_cast<float>(Get(ParameterId(name), ParameterType::Float, name));
    }
    bool HasParameter(int id) const;

    // The current state; empty before the first advance.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    // Seconds of clip time spent in the current state (scaled by the state's speed).
    double StateTime() const { return _time; }
    // Passes of the current state's clip played so far (1: once through).
    double NormalizedTime() const;

    // One step of `seconds`, as the frame hook does; exposed for tools and benchmarks.
    void Advance(float seconds);
    // Back to the default state with every parameter at its default.
    void Restart();

private:
    struct Binding {
        Ref<Node> node;
        const AnimatedProperty* property = nullptr;
        glm::vec4 written{0.0f};   // what this machine last wrote
        glm::vec4 readBack{0.0f};  // how the property read right after that write
        bool wrote = false;
    };
    struct Guard {
        Ref<AnimationStateMachine> self;
        uint64_t epoch;
    };

    // The parameter's slot in _values, or -1 (with a warning) when it is missing or of another
    // type.
    int Slot(int id, ParameterType type, std::string_view name);
    void Set(int id, ParameterType type, double value, std::string_view name);
    double Get(int id, ParameterType type, std::string_view name);
    bool TryTransition();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void Enter(int state);
    void Sample(const AnimationClip& clip, const Guard& guard);
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeStart,
                    const Guard& guard);
    void Dispatch(const std::string& name);
    Guard MakeGuard() { return {Ref<AnimationStateMachine>(this), _epoch}; }
    bool Intact(const Guard& guard) const;

    Ref<AnimatorController> _controller;
    std::vector<double> _values;  // per controller parameter; bools and triggers 0 or 1
    int _state = -1;
    double _time = 0.0;
    bool _fresh = false;  // the state was just entered: events at its time 0 are still due
    uint64_t _epoch = 0;  // bumped by every restart and state change
    std::vector<Binding> _bindings;
    std::set<int> _warned;
};

}  // namespace Engine::Animation
