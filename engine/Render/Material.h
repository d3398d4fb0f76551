#pragma once
#include <glm/glm.hpp>

#include "engine/Assets/Sprite.h"
#include "engine/Core/Ref.h"

namespace Engine::Render {

// How a mesh's surface looks: a flat colour, optionally textured. Plain data, so catalogue
// entries and templates can hold arrays of them ({"color":[r,g,b,a],"texture":"Sprites/x"}).
struct Material {
    glm::vec4 color{1.0f};
    Ref<Assets::Sprite> texture;

    void Describe(Fields& f);
    friend bool operator==(const Material& a, const Material& b) {
        return a.color == b.color && a.texture == b.texture;
    }
};

}  // namespace Engine::Render
