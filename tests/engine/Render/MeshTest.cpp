#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Render/Mesh.h"

using Engine::Render::Mesh;
using Engine::Render::PrimitiveKind;

namespace {
struct Shape {
    PrimitiveKind kind;
    size_t submeshes;
};
class MeshPrimitiveTest : public ::testing::TestWithParam<Shape> {};
}  // namespace

// Outward winding is what back-face culling keeps; an inward face would vanish on screen.
TEST_P(MeshPrimitiveTest, FacesWindOutwardInsideTheUnitBox) {
    const Shape shape = GetParam();
    const Mesh mesh = Mesh::Primitive(shape.kind, 10);
    ASSERT_GT(mesh.TriangleCount(), 0u);
    EXPECT_EQ(mesh.submeshes.size(), shape.submeshes);
    size_t covered = 0;
    for (auto& s : mesh.submeshes) covered += s.triangleCount;
    EXPECT_EQ(covered, mesh.TriangleCount());
    for (auto& p : mesh.positions)
        for (int a = 0; a < 3; ++a) EXPECT_LE(std::abs(p[a]), 0.5f + 1e-5f);
    // Every primitive is convex: no corner lies in front of any face, and (but for the flat
    // plane, which faces up) some corner lies behind each.
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const glm::vec3 n = mesh.FaceNormal(t, mesh.positions);
        const glm::vec3 a = mesh.positions[mesh.corners[t * 3].position];
        float deepest = 0.0f;
        for (auto& p : mesh.positions) {
            EXPECT_LE(glm::dot(n, p - a), 1e-5f) << "triangle " << t;
            deepest = std::min(deepest, glm::dot(n, p - a));
        }
        if (shape.kind == PrimitiveKind::Plane)
            EXPECT_GT(n.y, 0.99f);
        else
            EXPECT_LT(deepest, -0.1f) << "triangle " << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshPrimitiveTest,
    ::testing::Values(Shape{PrimitiveKind::Box, 1}, Shape{PrimitiveKind::Cylinder, 2},
                      Shape{PrimitiveKind::Sphere, 1}, Shape{PrimitiveKind::Cone, 2},
                      Shape{PrimitiveKind::Wedge, 2}, Shape{PrimitiveKind::Plane, 1}));
