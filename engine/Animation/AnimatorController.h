#pragma once
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Animation/AnimationClip.h"
#include "engine/Core/Asset.h"
#include "engine/Core/Json.h"

namespace Engine::Animation {

// The states, parameters and transitions that an AnimationStateMachine runs; shared by every
// machine that names it. File ("Animations/MainScreen.json"):
//   {"type":"AnimatorController",
//    "parameters":[{"name":"Show","type":"trigger"}, {"name":"Die","type":"bool","default":false},
//                  {"name":"Speed","type":"float","default":0}, {"name":"Count","type":"int"}],
//    "defaultState":"Idle",                       (optional; the first state otherwise)
//    "states":[{"name":"Idle"},                   (no clip: holds the pose)
//              {"name":"Shown","clip":{...inline AnimationClip body...}},
//              {"name":"Hidden","clip":"Animations/Clips/MainHide","speed":1}],
//    "transitions":[{"from":"*","to":"Shown","conditions":[{"parameter":"Show"}]},
//                   {"from":"Shown","to":"Idle","exitTime":1},
//                   {"from":"Idle","to":"Hidden","conditions":[{"parameter":"Die","equals":true}]}]}
// Conditions: a trigger takes no comparison; a bool "equals" or "notEqual" true/false; an int
// "equals", "notEqual", "greater" or "less" a whole number; a float "greater" or "less".
// "from":"*" is any state. "exitTime" is in passes of the source state's clip (1: when it has
// played once). A transition needs a condition or an exit time.
class AnimatorController : public Asset {
public:
    SCRAPDASH_TYPE_NAME("AnimatorController");

    AnimatorController();
    ~AnimatorController() override;

    enum class ParameterType { Trigger, Bool, Int, Float };
    enum class Test { Set, Equals, NotEqual, Greater, Less };
    static constexpr int kAnyState = -1;

    struct Parameter {
        std::string name;
        int id = 0;
        ParameterType type = ParameterType::Trigger;
        double defaultValue = 0.0;  // bools and triggers 0 or 1
    };
    struct Condition {
        int parameter = 0;  // index into Parameters()
        Test test = Test::Set;
        double threshold = 0.0;
    };
    struct Transition {
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        bool usesTrigger = false;
    };
    struct State {
        std::string name;
        const AnimationClip* clip = nullptr;  // null: an empty state
        float speed = 1.0f;
    };

    void Describe(Fields& f) override;
    void OnLoaded(Runtime& runtime) override;
    // Reads a controller body (without "type"); throws ContentError naming `file` and the
    // field. Referenced clips are loaded through the runtime's AssetLoader.
    void Read(const Json& body, const std::string& file, Runtime& runtime);

    const std::vector<Parameter>& Parameters() const { return _parameters; }
    const std::vector<State>& States() const { return _states; }
    const std::vector<Transition>& Transitions() const { return _transitions; }
    int DefaultState() const { return _defaultState; }
    // -1 when the controller has no such parameter or state.
    int ParameterIndex(int id) const;
    int StateIndex(const std::string& name) const;

private:
    void ReadParameter(const Json& j, const std::string& file, const std::string& field);
    void ReadState(const Json& j, const std::string& file, const std::string& field,
                   Runtime& runtime);
    const AnimationClip* ReadClip(const Json& j, const std::string& file, const std::string& field,
                                  Runtime& runtime);
    void ReadTransition(const Json& j, const std::string& file, const std::string& field);
    Condition ReadCondition(const Json& j, const std::string& file, const std::string& field) const;
    int StateByName(const Fields& f, const std::string& key, const std::string& name) const;

    // As read from the file, built in OnLoaded; boxed, so this header needs Json declared only.
    std::unique_ptr<Json> _source;
    std::vector<Parameter> _parameters;
    std::vector<State> _states;
    std::vector<Transition> _transitions;
    int _defaultState = 0;
    std::unordered_map<int, int> _parameterById;
    std::vector<std::unique_ptr<AnimationClip>> _inlineClips;
};

}  // namespace Engine::Animation
