/*
 * Turns a controller's JSON into the flat lists of parameters, states and transitions that a state
 * machine runs. Loading has two steps: Describe stores the raw values in _source, then OnLoaded
 * passes them to Read, which can also be called directly with a body. Read takes parameters first,
 * then states, then transitions, because a transition is resolved to indices into the lists
 * already filled. Bad input ends the read with a ContentError that names the file and field, and
 * each call starts by emptying what an earlier one built.
 */
#include "engine/Animation/AnimatorController.h"

#include "engine/Animation/AnimationProperties.h"
#include "engine/Animation/AnimationStateMachine.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/Runtime.h"

namespace Engine::Animation {

namespace {
// Describe copies only these keys into _source, so a new top-level key must be added here as well
// as in Read, or a controller loaded from file loses it.
const char* const kControllerKeys[] = {"parameters", "defaultState", "states", "transitions"};
// In the order of Test after Set: ReadCondition turns index i into the value i + 1, so "greater"
// at 2 becomes Test::Greater, 3.
const char* const kTests[] = {"equals", "notEqual", "greater", "less"};
const char* const kAnyStateName = "*";

using ParameterType = AnimatorController::ParameterType;
using Test = AnimatorController::Test;

std::string Indexed(const Fields& f, const std::string& name, size_t i) {
    return f.FieldPath(name + "[" + std::to_string(i) + "]");
}

Json ArrayField(Fields& f, const std::string& name) {
    // A missing key leaves the empty array in place, so a transition may omit "conditions".
    Json value = Json::array();
    f(name, value);
    if (!value.is_array()) f.Fail(name, "expected an array");
    return value;
}

// Goes by which keys f has been asked for, so call it after the last field is read, or valid keys
// are reported as unknown.
void RejectUnknown(const Fields& f, const std::string& what) {
    for (auto& key : f.UnvisitedKeys()) f.Fail(key, "no such field on " + what);
}

ParameterType TypeNamed(Fields& f, const std::string& name) {
    if (name == "trigger") return ParameterType::Trigger;
    if (name == "bool") return ParameterType::Bool;
    if (name == "int") return ParameterType::Int;
    if (name == "float") return ParameterType::Float;
    // Fail throws, so no return is needed after it.
    f.Fail("type", "expected \"trigger\", \"bool\", \"int\" or \"float\", not \"" + name + "\"");
}

// Which comparisons each parameter type allows.
bool Allowed(ParameterType type, Test test) {
    switch (type) {
        case ParameterType::Trigger:
            return test == Test::Set;
        case ParameterType::Bool:
            return test == Test::Equals || test == Test::NotEqual;
        case ParameterType::Int:
            return test != Test::Set;
        case ParameterType::Float:
            return test == Test::Greater || test == Test::Less;
    }
    return false;
}

// Gives a double whatever the type, so that one field can hold them all: true is 1.0 and an int 3
// is 3.0. A trigger gets here only from ReadCondition, where Allowed then refuses the comparison.
double ReadValue(Fields& f, const Json& j, const std::string& key, ParameterType type) {
    if (type == ParameterType::Bool || type == ParameterType::Trigger) {
        if (!j.is_boolean()) f.Fail(key, "expected true or false");
        return j.get<bool>() ? 1.0 : 0.0;
    }
    if (type == ParameterType::Int && !j.is_number_integer())
        f.Fail(key, "expected a whole number");
    if (!j.is_number()) f.Fail(key, "expected a number");
    return j.get<double>();
}
}  // namespace

// An empty object rather than null, so Read's object check passes and a controller with no fields
// fails on its missing states.
AnimatorController::AnimatorController() : _source(std::make_unique<Json>(Json::object())) {}
AnimatorController::~AnimatorController() = default;

void AnimatorController::Describe(Fields& f) {
    // Kept as written; OnLoaded builds it (clip references need the loader).
    for (const char* key : kControllerKeys) {
        Json& source = *_source;
        // Skips absent keys when writing, so an omitted "defaultState" isn't passed on as null.
        if (f.Writing() && !source.contains(key)) continue;
        Json value = source.contains(key) ? source[key] : Json();
        f(key, value);
        if (f.Reading() && !value.is_null()) source[key] = value;
    }
}

void AnimatorController::OnLoaded(Runtime& runtime) {
    Read(*_source, Path() + ".json", runtime);
}

void AnimatorController::Read(const Json& body, const std::string& file, Runtime& runtime) {
    if (!body.is_object()) throw ContentError(file, "", "expected a controller object");
    _parameters.clear();
    _states.clear();
    _transitions.clear();
    _parameterById.clear();
    // States hold plain pointers into these clips, so both are emptied together; a pointer to an
    // inline clip kept from before a second Read is dead after it.
    _inlineClips.clear();

    // Fields takes a Json it may change, so it gets a copy and body stays as it was.
    Json copy = body;
    Fields f(Fields::Mode::Read, copy, nullptr, file);
    const Json parameters = ArrayField(f, "parameters");
    const Json states = ArrayField(f, "states");
    const Json transitions = ArrayField(f, "transitions");
    std::string defaultState;
    f("defaultState", defaultState);
    RejectUnknown(f, "an animator controller");

    for (size_t i = 0; i < parameters.size(); ++i)
        ReadParameter(parameters[i], file, Indexed(f, "parameters", i));
    if (states.empty()) f.Fail("states", "a controller needs at least one state");
    for (size_t i = 0; i < states.size(); ++i)
        ReadState(states[i], file, Indexed(f, "states", i), runtime);
    // Reset first, so a second Read doesn't keep an old index. The key is tested because an
    // omitted one leaves an empty name, which StateByName would refuse.
    _defaultState = 0;
    if (copy.contains("defaultState")) _defaultState = StateByName(f, "defaultState", defaultState);
    for (size_t i = 0; i < transitions.size(); ++i)
        ReadTransition(transitions[i], file, Indexed(f, "transitions", i));
}

void AnimatorController::ReadParameter(const Json& j, const std::string& file,
                                       const std::string& field) {
    if (!j.is_object()) throw ContentError(file, field, "expected {\"name\", \"type\"}");
    Json copy = j;
    Fields f(Fields::Mode::Read, copy, nullptr, file, field);
    Parameter p;
    std::string type;
    if (!copy.contains("name")) f.Fail("name", "missing");
    if (!copy.contains("type")) f.Fail("type", "missing");
    f("name", p.name);
    f("type", type);
    if (p.name.empty()) f.Fail("name", "must not be empty");
    p.type = TypeNamed(f, type);
    p.id = AnimationStateMachine::ParameterId(p.name);
    Json value;
    f("default", value);
    if (copy.contains("default")) {
        if (p.type == ParameterType::Trigger) f.Fail("default", "a trigger has no default");
        p.defaultValue = ReadValue(f, value, "default", p.type);
    }
    RejectUnknown(f, "a parameter");
    // ParameterIndex goes by id alone, so two names sharing an id could not be told apart; the
    // second is refused, with its own message when the names differ.
    if (auto clash = _parameterById.find(p.id); clash != _parameterById.end()) {
        const std::string& other = _parameters[static_cast<size_t>(clash->second)].name;
        f.Fail("name", other == p.name ? "\"" + p.name + "\" is declared twice"
                                       : "\"" + p.name + "\" has the same id as \"" + other + "\"");
    }
    _parameterById[p.id] = static_cast<int>(_parameters.size());
    _parameters.push_back(std::move(p));
}

void AnimatorController::ReadState(const Json& j, const std::string& file, const std::string& field,
                                   Runtime& runtime) {
    if (!j.is_object()) throw ContentError(file, field, "expected {\"name\", \"clip\"}");
    Json copy = j;
    Fields f(Fields::Mode::Read, copy, nullptr, file, field);
    State s;
    if (!copy.contains("name")) f.Fail("name", "missing");
    f("name", s.name);
    if (s.name.empty() || s.name == kAnyStateName) f.Fail("name", "must be a state's own name");
    // Looks only at the states read so far; this one isn't in the list until the end, so it can't
    // clash with itself.
    if (StateIndex(s.name) >= 0) f.Fail("name", "\"" + s.name + "\" is declared twice");
    f("speed", s.speed);
    if (s.speed < 0.0f) f.Fail("speed", "must not be negative");
    Json clip;
    f("clip", clip);
    // Tests for the key, not the value: leaving out "clip" gives an empty state, but an explicit
    // null is refused by ReadClip.
    if (copy.contains("clip")) s.clip = ReadClip(clip, file, f.FieldPath("clip"), runtime);
    RejectUnknown(f, "a state");
    _states.push_back(std::move(s));
}

const AnimationClip* AnimatorController::ReadClip(const Json& j, const std::string& file,
                                                  const std::string& field, Runtime& runtime) {
    if (j.is_string()) {
        const std::string path = j.get<std::string>();
        Asset* asset = nullptr;
        try {
            asset = runtime.Assets().LoadAny(path);
        } catch (const ContentError& e) {
            if (!e.field.empty() || e.file != path) throw;  // the clip's own file is at fault
            throw ContentError(file, field, e.problem);     // a bad path written here
        }
        if (!asset) throw ContentError(file, field, "no clip \"" + path + "\"");
        auto* clip = dynamic_cast<AnimationClip*>(asset);
        if (!clip) throw ContentError(file, field, "\"" + path + "\" is not an animation clip");
        return clip;
    }
    if (!j.is_object()) throw ContentError(file, field, "expected a clip path or a clip object");
    auto clip = std::make_unique<AnimationClip>();
    clip->Read(j, file, field, AnimationProperties::ForLoading(runtime, file));
    // Boxed, so the pointer returned below, and kept in State::clip, stays good when the vector
    // grows.
    _inlineClips.push_back(std::move(clip));
    return _inlineClips.back().get();
}

void AnimatorController::ReadTransition(const Json& j, const std::string& file,
                                        const std::string& field) {
    if (!j.is_object())
        throw ContentError(file, field, "expected {\"from\", \"to\", \"conditions\"}");
    Json copy = j;
    Fields f(Fields::Mode::Read, copy, nullptr, file, field);
    Transition t;
    std::string from;
    if (!copy.contains("from")) f.Fail("from", "missing (a state's name, or \"*\" for any state)");
    f("from", from);
    t.from = from == kAnyStateName ? kAnyState : StateByName(f, "from", from);
    std::string to;
    if (!copy.contains("to")) f.Fail("to", "missing");
    f("to", to);
    // "*" fails here, since ReadState lets no state take that name.
    t.to = StateByName(f, "to", to);
    Json conditions = ArrayField(f, "conditions");
    for (size_t i = 0; i < conditions.size(); ++i) {
        t.conditions.push_back(ReadCondition(conditions[i], file, Indexed(f, "conditions", i)));
        const auto& p = _parameters[static_cast<size_t>(t.conditions.back().parameter)];
        // Stays true once one condition names a trigger, whatever the later ones are.
        t.usesTrigger = t.usesTrigger || p.type == ParameterType::Trigger;
    }
    float exitTime = 0.0f;
    f("exitTime", exitTime);
    if (copy.contains("exitTime")) {
        if (exitTime < 0.0f) f.Fail("exitTime", "must not be negative");
        t.exitTime = exitTime;
    }
    RejectUnknown(f, "a transition");
    // Tests whether an exit time was given, not its value: "exitTime":0 with no conditions passes.
    if (t.conditions.empty() && !t.exitTime)
        throw ContentError(file, field, "needs a condition or an exit time");
    _transitions.push_back(std::move(t));
}

AnimatorController::Condition AnimatorController::ReadCondition(const Json& j,
                                                                const std::string& file,
                                                                const std::string& field) const {
    if (!j.is_object()) throw ContentError(file, field, "expected {\"parameter\", comparison}");
    Json copy = j;
    Fields f(Fields::Mode::Read, copy, nullptr, file, field);
    std::string name;
    if (!copy.contains("parameter")) f.Fail("parameter", "missing");
    f("parameter", name);
    Condition c;
    c.parameter = ParameterIndex(AnimationStateMachine::ParameterId(name));
    // The id lookup alone isn't enough: an undeclared name that shares an id with a declared
    // parameter would bind to that one.
    if (c.parameter < 0 || _parameters[static_cast<size_t>(c.parameter)].name != name)
        f.Fail("parameter", "no parameter \"" + name + "\"");
    const Parameter& p = _parameters[static_cast<size_t>(c.parameter)];
    int given = 0;
    for (int i = 0; i < 4; ++i) {
        if (!copy.contains(kTests[i])) continue;
        Json value;
        f(kTests[i], value);
        c.test = static_cast<Test>(i + 1);
        c.threshold = ReadValue(f, value, kTests[i], p.type);
        // Counted rather than stopped at the first, so that a second comparison is refused instead
        // of silently dropped.
        ++given;
    }
    RejectUnknown(f, "a condition");
    if (given > 1) throw ContentError(file, field, "takes one comparison");
    // With no comparison given, test is still Set, which only a trigger allows; this is how a
    // bool, int or float without one is caught.
    if (!Allowed(p.type, c.test))
        throw ContentError(
            file, field,
            p.type == ParameterType::Trigger ? "a trigger takes no comparison"
            : p.type == ParameterType::Bool  ? "a bool needs \"equals\" or \"notEqual\""
            : p.type == ParameterType::Float ? "a float needs \"greater\" or \"less\""
                                             : "an int needs a comparison");
    return c;
}

int AnimatorController::StateByName(const Fields& f, const std::string& key,
                                    const std::string& name) const {
    const int index = StateIndex(name);
    if (index < 0) f.Fail(key, "no state \"" + name + "\"");
    return index;
}

int AnimatorController::ParameterIndex(int id) const {
    auto it = _parameterById.find(id);
    return it == _parameterById.end() ? -1 : it->second;
}

// ReadState relies on -1 to tell that a name is still free, and StateByName turns the same -1 into
// an error.
int AnimatorController::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine::Animation
