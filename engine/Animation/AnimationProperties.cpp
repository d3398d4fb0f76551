/*
 * Holds the table of named node properties that clips can drive, each with channel names, a getter
 * and a setter that exchange values as vec4. The constructor adds the built-in ones and Register
 * adds or replaces others. Users reach the table through the runtime's services, with Of for a
 * lookup that may be null and ForLoading for one that throws instead.
 */
#include "engine/Animation/AnimationProperties.h"

#include "engine/Core/ContentError.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"

namespace Engine::Animation {

namespace {

glm::vec4 Widen(const glm::vec3& v) {
    return {v, 0.0f};
}

// Transform setters skip unchanged values so a clip holding its last pose does not mark the
// node moved every frame.
AnimatedProperty PositionProperty() {
    return {{"x", "y", "z"},
            [](Node& n) { return Widen(n.LocalPosition()); },
            [](Node& n, const glm::vec4& v) {
                if (glm::vec3(v) != n.LocalPosition()) n.SetLocalPosition(glm::vec3(v));
            }};
}

AnimatedProperty RotationProperty() {
    return {{"x", "y", "z"},
            [](Node& n) { return Widen(n.LocalEulerAngles()); },
            [](Node& n, const glm::vec4& v) {
                // Compared as the quaternion that would be set, because Euler angles may read back
                // differently from how they were written.
                const glm::quat q = Node::EulerToQuat(glm::vec3(v));
                if (q != n.LocalRotation()) n.SetLocalRotation(q);
            }};
}

AnimatedProperty ScaleProperty() {
    return {{"x", "y", "z"},
            [](Node& n) { return Widen(n.LocalScale()); },
            [](Node& n, const glm::vec4& v) {
                if (glm::vec3(v) != n.LocalScale()) n.SetLocalScale(glm::vec3(v));
            }};
}

AnimatedProperty ActiveProperty() {
    // The constructor fills all four components with the flag, but the setter reads only x, where
    // 0.5 and above means active.
    return {{"value"},
            [](Node& n) { return glm::vec4(n.ActiveSelf() ? 1.0f : 0.0f); },
            [](Node& n, const glm::vec4& v) { n.SetActive(v.x >= 0.5f); },
            true};
}

}  // namespace

AnimationProperties::AnimationProperties() {
    Register("position", PositionProperty());
    Register("rotation", RotationProperty());
    Register("scale", ScaleProperty());
    Register("active", ActiveProperty());
}

AnimationProperties* AnimationProperties::Of(Runtime& runtime) {
    return runtime.Services().Find<AnimationProperties>();
}

const AnimationProperties& AnimationProperties::ForLoading(Runtime& runtime,
                                                           const std::string& file) {
    if (const auto* properties = Of(runtime)) return *properties;
    throw ContentError(file, "", "no animated properties: the animation module was not registered");
}

void AnimationProperties::Register(const std::string& name, AnimatedProperty property) {
    if (property.channels.size() > 4) property.channels.resize(4);  // values are vec4
    // Replacing assigns into the existing entry, so a pointer obtained earlier from Find then sees
    // the new property.
    _properties[name] = std::move(property);
}

const AnimatedProperty* AnimationProperties::Find(const std::string& name) const {
    // The pointer returned stays valid while other names are added, since map entries do not move;
    // state machines keep it in their bindings.
    auto it = _properties.find(name);
    return it == _properties.end() ? nullptr : &it->second;
}

std::string AnimationProperties::Names() const {
    std::string out;
    // Map order makes the list alphabetical.
    for (auto& [name, _] : _properties) out += (out.empty() ? "" : ", ") + name;
    return out;
}

}  // namespace Engine::Animation
