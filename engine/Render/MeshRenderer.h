#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Render/Material.h"
#include "engine/Render/PrimitiveKind.h"

namespace Engine::Render {

class SkinnedMesh;

// Draws a primitive shape at its node. Scene fields:
//   "mesh": "Box" | "Cylinder" | "Sphere" | "Cone" | "Wedge" | "Plane"
//   "size": [x, y, z] (the shape's extent on each local axis), "center": [x, y, z] (its middle
//   in node space), "segments": 12 (round shapes), "materials": [{"color":[r,g,b,a],
//   "texture":"Sprites/x"}]. Material i dresses submesh i; a shape with more submeshes than
//   materials wears the last material on the rest.
class MeshRenderer : public Component {
public:
    SCRAPDASH_TYPE_NAME("MeshRenderer");

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    PrimitiveKind Primitive() const { return _mesh; }
    void SetPrimitive(PrimitiveKind kind) { _mesh = kind; }
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center) { _center = center; }
    int Segments() const { return _segments; }
    void SetSegments(int segments) { _segments = segments; }
    // A turn of the drawn shape alone, in node space, before the center and size: a model
    // may look one way while its node (and the collider on it) stays turned another.
    const glm::mat4& Look() const { return _look; }
    void SetLook(const glm::mat4& look) { _look = look; }

    const std::vector<Material>& Materials() const { return _materials; }
    // A material swap: the renderer wears exactly these from now on.
    void SetMaterials(std::vector<Material> materials) { _materials = std::move(materials); }
    // Null when the renderer has no materials (it is drawn in a neutral grey).
    const Material* MaterialFor(size_t submesh) const;
    // The first material's colour (a renderer without materials gets one).
    glm::vec4 Color() const;
    void SetColor(const glm::vec4& color);

    // From the unit primitive to node space: the size, the center, then the look.
    glm::mat4 MeshToNode() const;
    virtual const SkinnedMesh* AsSkinned() const { return nullptr; }

private:
    PrimitiveKind _mesh = PrimitiveKind::Box;
    glm::vec3 _size{1.0f};
    glm::vec3 _center{0.0f};
    int _segments = 12;
    glm::mat4 _look{1.0f};
    std::vector<Material> _materials;
};

}  // namespace Engine::Render
