#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"

namespace Engine::Render {

// The scene's sun: a directional light shining along its node's forward, plus the ambient
// colour that fills the shadowed sides. The first enabled light is the one drawn with.
// Scene fields: "color" [r,g,b,a], "intensity", "ambient" [r,g,b,a].
class Light : public Component {
public:
    SCRAPDASH_TYPE_NAME("Light");

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    glm::vec3 Direction() const;
    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    const glm::vec4& Ambient() const { return _ambient; }
    void SetAmbient(const glm::vec4& ambient) { _ambient = ambient; }

    // What a scene without a light is drawn with: a sun from above, behind the viewer's left.
    static glm::vec3 DefaultDirection();

private:
    glm::vec4 _color{1.0f, 0.97f, 0.92f, 1.0f};
    float _intensity = 0.75f;
    glm::vec4 _ambient{0.45f, 0.47f, 0.52f, 1.0f};
};

}  // namespace Engine::Render
