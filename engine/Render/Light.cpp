/*
 * Registers the light with the runtime's RenderScene while it is enabled, and reads its direction
 * from the node on each call, so turning the node turns the light.
 */
#include "engine/Render/Light.h"

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderScene.h"

namespace Engine::Render {

void Light::Describe(Fields& f) {
    f("color", _color)("intensity", _intensity)("ambient", _ambient);
}

void Light::OnEnable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Add(this);
}
void Light::OnDisable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Remove(this);
}

glm::vec3 Light::Direction() const {
    return GetNode().Forward();
}

glm::vec3 Light::DefaultDirection() {
    // Scaled to unit length, about (-0.39, -0.87, 0.30).
    return glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));
}

}  // namespace Engine::Render
