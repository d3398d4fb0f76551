/*
 * Turns a primitive's corners into blended node-space positions, worked out on demand and cached.
 * Reading fields or changing a weight only raises a counter; BaseMesh, Positions and Version each
 * call Rebuild, which recomputes when that counter, the primitive or the placement has changed.
 * Every shape's push is measured from the unblended corners and added in proportion to its weight.
 */
#include "engine/Render/SkinnedMesh.h"

#include <algorithm>

#include "engine/Core/Fields.h"

namespace Engine::Render {

void SkinnedMesh::BlendShape::Describe(Fields& f) {
    f("name", name)("deform", deform)("amount", amount)("offsets", offsets);
}

void SkinnedMesh::Describe(Fields& f) {
    MeshRenderer::Describe(f);
    f("blendShapes", _blendShapes)("weights", _weights);
    if (!f.Reading()) return;
    if (_weights.size() > _blendShapes.size()) f.Fail("weights", "more weights than blend shapes");
    // Both lists keep one length, so an index checked against the shape count is good for the
    // weights too. Missing weights start at 0.
    _weights.resize(_blendShapes.size(), 0.0f);
    const size_t corners = Mesh::Primitive(Primitive(), Segments()).positions.size();
    for (size_t i = 0; i < _blendShapes.size(); ++i) {
        const auto& shape = _blendShapes[i];
        if (shape.deform == BlendDeform::Offsets && shape.offsets.size() != corners)
            f.Fail("blendShapes[" + std::to_string(i) + "].offsets",
                   "expected " + std::to_string(corners) + " offsets, one per corner of the mesh");
    }
    // The shapes may differ while primitive and placement stay the same, so Rebuild has to be
    // told.
    ++_version;
}

// With duplicate names the first shape wins.
int SkinnedMesh::BlendShapeIndex(const std::string& name) const {
    for (size_t i = 0; i < _blendShapes.size(); ++i)
        if (_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

float SkinnedMesh::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= BlendShapeCount()) return 0.0f;
    return _weights[index];
}

void SkinnedMesh::SetBlendShapeWeight(int index, float weight) {
    // Setting the weight it already has leaves the version alone, which spares a rebuild and a new
    // upload.
    if (index < 0 || index >= BlendShapeCount() || _weights[index] == weight) return;
    _weights[index] = weight;
    ++_version;
}

const Mesh& SkinnedMesh::BaseMesh() const {
    Rebuild();
    return _base;
}

const std::vector<glm::vec3>& SkinnedMesh::Positions() const {
    Rebuild();
    return _positions;
}

// Returns the rebuild count, not _version, because a new primitive or placement moves the corners
// without touching _version.
uint64_t SkinnedMesh::Version() const {
    Rebuild();
    return _rebuilds;
}

void SkinnedMesh::Rebuild() const {
    const std::pair<PrimitiveKind, int> shape{Primitive(), Segments()};
    const glm::mat4 placement = MeshToNode();
    if (shape != _builtShape) {
        _base = Mesh::Primitive(shape.first, shape.second);
        _builtShape = shape;
        // _version starts at 1 and only rises, so 0 never matches it and forces the rebuild below.
        _builtVersion = 0;
    }
    if (placement != _builtPlacement) {
        _builtPlacement = placement;
        _builtVersion = 0;
    }
    if (_builtVersion == _version) return;
    _builtVersion = _version;
    ++_rebuilds;
    _positions.resize(_base.positions.size());
    for (size_t i = 0; i < _positions.size(); ++i)
        _positions[i] = glm::vec3(placement * glm::vec4(_base.positions[i], 1.0f));
    // Starts from the first corner, not from 0: corners at heights 1 and 2 give 1.
    float lowest = 0.0f;
    for (size_t i = 0; i < _positions.size(); ++i)
        lowest = i == 0 ? _positions[i].y : std::min(lowest, _positions[i].y);
    // Deltas are taken from this copy, so shapes add up without one seeing another's result.
    // Flatten with amount 1 at weight 50, on a corner at 0.5 with the lowest at -0.5, gives a
    // delta of -1 and moves the corner to 0.
    const std::vector<glm::vec3> rest = _positions;
    for (size_t s = 0; s < _blendShapes.size(); ++s) {
        const float w = _weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = _blendShapes[s];
        for (size_t i = 0; i < _positions.size(); ++i) {
            // The offset count is checked only on reading, so corners beyond the list stay put.
            const glm::vec3 d = shape.deform == BlendDeform::Offsets
                                    ? (i < shape.offsets.size() ? shape.offsets[i] : glm::vec3(0))
                                    : Delta(shape, rest[i], lowest);
            _positions[i] += w * d;
        }
    }
}

glm::vec3 SkinnedMesh::Delta(const BlendShape& shape, const glm::vec3& at, float lowest) const {
    switch (shape.deform) {
        case BlendDeform::Flatten:
            return {0.0f, (lowest - at.y) * shape.amount, 0.0f};
        case BlendDeform::Inflate: {
            const glm::vec3 out = at - Center();
            const float len = glm::length(out);
            // A corner on the centre has no direction to move in, and dividing by its length would
            // give NaN.
            return len > 1e-6f ? out / len * shape.amount : glm::vec3(0.0f);
        }
        case BlendDeform::Shrink:
            return (Center() - at) * shape.amount;
        case BlendDeform::Offsets:
            break;
    }
    return glm::vec3(0.0f);
}

}  // namespace Engine::Render
