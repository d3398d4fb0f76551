#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/EnumNames.h"
#include "engine/Render/Mesh.h"
#include "engine/Render/MeshRenderer.h"

namespace Engine::Render {

// How a blend shape moves the corners of the mesh at full weight (100).
enum class BlendDeform {
    Offsets,  // by its own per-corner offsets, in node space
    Flatten,  // down onto the mesh's lowest point, times `amount`
    Inflate,  // `amount` units out from the mesh's centre
    Shrink,   // towards the centre, times `amount`
};

// A mesh renderer whose shape blends between morph targets, each weighted 0 to 100 (weights
// beyond that range overshoot). Adds to the MeshRenderer fields:
//   "blendShapes": [{"name": "Flat", "deform": "Flatten", "amount": 1},
//                   {"name": "Dent", "offsets": [[x,y,z], ... one per mesh corner]}]
//   "weights": [0, ...] (the starting weight of each shape)
// Corners are the primitive's shared positions, in the order Mesh::Primitive makes them.
class SkinnedMesh : public MeshRenderer {
public:
    SCRAPDASH_TYPE_NAME("SkinnedMesh");

    struct BlendShape {
        std::string name;
        BlendDeform deform = BlendDeform::Offsets;
        float amount = 1.0f;
        std::vector<glm::vec3> offsets;
        void Describe(Fields& f);
    };

    void Describe(Fields& f) override;
    const SkinnedMesh* AsSkinned() const override { return this; }

    int BlendShapeCount() const { return static_cast<int>(_blendShapes.size()); }
    // -1 when there is no shape of that name.
    int BlendShapeIndex(const std::string& name) const;
    // 0 for an index out of range.
    float GetBlendShapeWeight(int index) const;
    // Ignored for an index out of range.
    void SetBlendShapeWeight(int index, float weight);

    // The primitive the shapes deform, and its corners in node space with the weights applied.
    const Mesh& BaseMesh() const;
    const std::vector<glm::vec3>& Positions() const;
    // Changes whenever the positions do, so the renderer knows to upload them again.
    uint64_t Version() const;

private:
    void Rebuild() const;
    glm::vec3 Delta(const BlendShape& shape, const glm::vec3& at, float lowest) const;

    std::vector<BlendShape> _blendShapes;
    std::vector<float> _weights;
    uint64_t _version = 1;
    mutable uint64_t _builtVersion = 0;
    mutable uint64_t _rebuilds = 0;
    mutable std::pair<PrimitiveKind, int> _builtShape{PrimitiveKind::Box, -1};
    mutable glm::mat4 _builtPlacement{0.0f};
    mutable Mesh _base;
    mutable std::vector<glm::vec3> _positions;
};

}  // namespace Engine::Render

template <>
struct Engine::EnumNames<Engine::Render::BlendDeform> {
    static constexpr bool defined = true;
    using E = Engine::Render::BlendDeform;
    static constexpr std::array<std::pair<E, const char*>, 4> table{{{E::Offsets, "Offsets"},
                                                                     {E::Flatten, "Flatten"},
                                                                     {E::Inflate, "Inflate"},
                                                                     {E::Shrink, "Shrink"}}};
};
