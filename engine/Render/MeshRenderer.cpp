/*
 * Holds a shape's description and materials and registers with the runtime's RenderScene while
 * enabled.
 */
#include "engine/Render/MeshRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderScene.h"

namespace Engine::Render {

void MeshRenderer::Describe(Fields& f) {
    f("mesh", _mesh)("size", _size)("center", _center)("segments", _segments)("materials",
                                                                              _materials);
    // Checked only when reading; SetSegments takes any number, and Mesh::Primitive clamps it.
    if (f.Reading() && (_segments < 3 || _segments > 64))
        f.Fail("segments", "expected 3 to 64 segments");
}

void MeshRenderer::OnEnable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Add(this);
}
void MeshRenderer::OnDisable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Remove(this);
}

const Material* MeshRenderer::MaterialFor(size_t submesh) const {
    if (_materials.empty()) return nullptr;
    // With one material, submesh 1 gives min(1, 0) = 0. The pointer goes into the vector, so don't
    // keep it across SetMaterials or SetColor.
    return &_materials[std::min(submesh, _materials.size() - 1)];
}

glm::vec4 MeshRenderer::Color() const {
    return _materials.empty() ? glm::vec4(1.0f) : _materials.front().color;
}

void MeshRenderer::SetColor(const glm::vec4& color) {
    if (_materials.empty()) _materials.emplace_back();
    _materials.front().color = color;
}

glm::mat4 MeshRenderer::MeshToNode() const {
    // Applied right to left: with size 2 and center (1, 0, 0), x = 0.5 becomes 1, then 2, and the
    // look then turns that result, center included.
    return glm::scale(glm::translate(_look, _center), _size);
}

}  // namespace Engine::Render
