#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/Render/PrimitiveKind.h"

namespace Engine::Render {

// Triangles over shared corner positions, so a deformation moves a corner for every face that
// meets there and the surface stays closed. Faces are drawn flat (one normal per triangle),
// which gives the low-poly look. Winding: counter-clockwise seen from outside, that is
// cross(b - a, c - a) points out of the shape.
struct Mesh {
    struct Corner {
        uint32_t position;
        glm::vec2 uv;  // 0,0 = top left of a texture
    };
    // A run of triangles that wears one material.
    struct Submesh {
        uint32_t firstTriangle;
        uint32_t triangleCount;
    };

    std::vector<glm::vec3> positions;
    std::vector<Corner> corners;  // three per triangle
    std::vector<Submesh> submeshes;

    size_t TriangleCount() const { return corners.size() / 3; }
    glm::vec3 FaceNormal(size_t triangle, const std::vector<glm::vec3>& at) const;

    // A primitive of unit size centred on the origin (the wedge and the plane included);
    // round shapes use `segments` around their axis (3 at least).
    //  Box: the unit cube. Plane: the unit square in x and z, facing +y.
    //  Cylinder, Cone: axis y, diameter 1, height 1; side is submesh 0, caps are submesh 1.
    //  Sphere: diameter 1. Wedge: a ramp rising along +z; slope is submesh 0, the rest 1.
    static Mesh Primitive(PrimitiveKind kind, int segments);
};

}  // namespace Engine::Render
