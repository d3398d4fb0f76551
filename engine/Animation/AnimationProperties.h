#pragma once
#include <map>
#include <string>

#include "engine/Animation/AnimatedProperty.h"

namespace Engine {
class Runtime;
}

namespace Engine::Animation {

// The properties that animation clips may name, per Runtime. Built in: "position",
// "rotation" (local Euler degrees), "scale" (channels "x","y","z") and "active" (channel
// "value": the node's own active flag, 1 active and 0 inactive, switching at its keys). Other
// modules add theirs from their RegisterTypes, in any order relative to this module, e.g. the UI:
//
//   runtime.Services().Install<Animation::AnimationProperties>()->Register("Image.color",
//       {{"r", "g", "b", "a"},
//        [](Node& n) { auto* i = n.GetComponent<Image>(); return i ? i->Color() : glm::vec4(1); },
//        [](Node& n, const glm::vec4& c) { if (auto* i = n.GetComponent<Image>()) i->SetColor(c);
//        }});
//
// Clips check their property names when they load, so register before content is loaded.
class AnimationProperties {
public:
    AnimationProperties();

    // The runtime's registry; null until a module's registration installed it
    // (Runtime::Services, by whichever module registers properties first).
    static AnimationProperties* Of(Runtime& runtime);
    // The same for loading clips: a ContentError naming `file` when there is none.
    static const AnimationProperties& ForLoading(Runtime& runtime, const std::string& file);

    // Adds a property, or replaces the one of that name.
    void Register(const std::string& name, AnimatedProperty property);
    // Null when no property has that name.
    const AnimatedProperty* Find(const std::string& name) const;
    // The registered names, for error messages.
    std::string Names() const;

private:
    std::map<std::string, AnimatedProperty> _properties;
};

}  // namespace Engine::Animation
