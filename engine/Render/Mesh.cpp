/*
 * Builds the primitive shapes as indexed triangles and computes face normals. Mesh::Primitive
 * limits the segment count and picks a shape function, which adds its points to a Builder, opens a
 * submesh, adds faces and takes the finished mesh out. Faces share point indices, while texture
 * coordinates belong to each triangle corner, so a texture can have a seam where the surface has
 * none. The order of a face's points decides which way it faces.
 */
#include "engine/Render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine::Render {

namespace {

// Collects one mesh. BeginSubmesh must come before the first triangle, since each triangle is
// counted in the last submesh; Take moves the mesh out and ends the builder's use.
class Builder {
public:
    uint32_t Point(glm::vec3 p) {
        _mesh.positions.push_back(p);
        return static_cast<uint32_t>(_mesh.positions.size() - 1);
    }
    void BeginSubmesh() {
        // The new run starts at the number of triangles so far: after a cylinder's 24 side
        // triangles, at 12 segments, the caps start at triangle 24.
        _mesh.submeshes.push_back({static_cast<uint32_t>(_mesh.TriangleCount()), 0});
    }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
        _mesh.corners.push_back({a, ua});
        _mesh.corners.push_back({b, ub});
        _mesh.corners.push_back({c, uc});
        ++_mesh.submeshes.back().triangleCount;
    }
    // a, b, c, d counter-clockwise from outside; the texture's top left sits at d.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        // Split along the a-c diagonal; both halves keep the quad's winding.
        Triangle(a, b, c, {0, 1}, {1, 1}, {1, 0});
        Triangle(a, c, d, {0, 1}, {1, 0}, {0, 0});
    }
    Mesh Take() { return std::move(_mesh); }

private:
    Mesh _mesh;
};

// Point i on a circle of radius 0.5 around y. The angle grows from +x towards +z, which the
// winding in the round shapes relies on; the modulo makes i = segments land exactly on point 0.
glm::vec3 Ring(int i, int segments, float y) {
    const float a =
        glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {0.5f * std::cos(a), y, 0.5f * std::sin(a)};
}

// The same angles as Ring, mapped to a circle that fills the texture, so a cap shows a round cut
// of it.
glm::vec2 RingUv(int i, int segments) {
    const float a =
        glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
    return {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
}

Mesh Box() {
    Builder b;
    uint32_t c[8];
    // Bits 0, 1 and 2 of the index choose the high side on x, y and z, so at(1, 0, 1) below is
    // corner 5.
    for (int i = 0; i < 8; ++i)
        c[i] = b.Point({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    auto at = [&](int x, int y, int z) { return c[x | (y << 1) | (z << 2)]; };
    b.BeginSubmesh();
    b.Quad(at(1, 0, 0), at(1, 1, 0), at(1, 1, 1), at(1, 0, 1));  // +x
    b.Quad(at(0, 0, 1), at(0, 1, 1), at(0, 1, 0), at(0, 0, 0));  // -x
    b.Quad(at(0, 1, 0), at(0, 1, 1), at(1, 1, 1), at(1, 1, 0));  // +y
    b.Quad(at(0, 0, 0), at(1, 0, 0), at(1, 0, 1), at(0, 0, 1));  // -y
    b.Quad(at(1, 0, 1), at(1, 1, 1), at(0, 1, 1), at(0, 0, 1));  // +z
    b.Quad(at(0, 0, 0), at(0, 1, 0), at(1, 1, 0), at(1, 0, 0));  // -z
    return b.Take();
}

Mesh Plane() {
    Builder b;
    const uint32_t a = b.Point({-0.5f, 0, -0.5f}), c = b.Point({0.5f, 0, 0.5f});
    const uint32_t x = b.Point({0.5f, 0, -0.5f}), z = b.Point({-0.5f, 0, 0.5f});
    b.BeginSubmesh();
    b.Quad(a, z, c, x);
    return b.Take();
}

// The caps reuse the side's rim points, so moving one keeps the shape closed. With n = 12 there
// are 26 points, 24 side triangles and 24 cap triangles.
Mesh Cylinder(int n) {
    Builder b;
    std::vector<uint32_t> bottom, top;
    for (int i = 0; i < n; ++i) bottom.push_back(b.Point(Ring(i, n, -0.5f)));
    for (int i = 0; i < n; ++i) top.push_back(b.Point(Ring(i, n, 0.5f)));
    const uint32_t down = b.Point({0, -0.5f, 0}), up = b.Point({0, 0.5f, 0});
    b.BeginSubmesh();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Each facet shows the whole texture.
        b.Quad(bottom[j], bottom[i], top[i], top[j]);
    }
    b.BeginSubmesh();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        b.Triangle(up, top[j], top[i], {0.5f, 0.5f}, RingUv(j, n), RingUv(i, n));
        b.Triangle(down, bottom[i], bottom[j], {0.5f, 0.5f}, RingUv(i, n), RingUv(j, n));
    }
    return b.Take();
}

Mesh Cone(int n) {
    Builder b;
    std::vector<uint32_t> ring;
    for (int i = 0; i < n; ++i) ring.push_back(b.Point(Ring(i, n, -0.5f)));
    const uint32_t apex = b.Point({0, 0.5f, 0}), base = b.Point({0, -0.5f, 0});
    b.BeginSubmesh();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        // Uses i + 1, not the wrapped j, so the last facet ends at u = 1 instead of running back
        // to 0.
        const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        b.Triangle(ring[j], ring[i], apex, {u1, 1}, {u0, 1}, {(u0 + u1) * 0.5f, 0});
    }
    b.BeginSubmesh();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        b.Triangle(base, ring[i], ring[j], {0.5f, 0.5f}, RingUv(i, n), RingUv(j, n));
    }
    return b.Take();
}

Mesh Sphere(int n) {
    Builder b;
    // Rings are the steps from pole to pole, with one band of points between each two: n = 12
    // gives 6 rings, 5 bands and 62 points. At least 3 rings means there are always two bands or
    // more.
    const int rings = std::max(3, n / 2);
    const uint32_t south = b.Point({0, -0.5f, 0});
    std::vector<std::vector<uint32_t>> band(rings - 1);
    for (int r = 1; r < rings; ++r) {
        // Latitude runs from south to north without the poles: with 6 rings, r = 1 is -60 degrees
        // and r = 3 the equator.
        const float lat = glm::pi<float>() * (static_cast<float>(r) / rings - 0.5f);
        for (int i = 0; i < n; ++i) {
            glm::vec3 p = Ring(i, n, 0.0f) * std::cos(lat);
            p.y = 0.5f * std::sin(lat);
            band[r - 1].push_back(b.Point(p));
        }
    }
    const uint32_t north = b.Point({0, 0.5f, 0});
    b.BeginSubmesh();
    auto uv = [&](int i, int r) {
        return glm::vec2(static_cast<float>(i) / n, 1.0f - static_cast<float>(r) / rings);
    };
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        b.Triangle(south, band.front()[i], band.front()[j], uv(i, 0), uv(i, 1), uv(i + 1, 1));
        for (int r = 0; r + 1 < rings - 1; ++r)
            b.Quad(band[r + 1][j], band[r][j], band[r][i], band[r + 1][i]);
        // The points run the other way round than at the south pole, so that this cap faces up.
        b.Triangle(north, band.back()[j], band.back()[i], uv(i, rings), uv(i + 1, rings - 1),
                   uv(i, rings - 1));
    }
    return b.Take();
}

// The low edge lies at -z and the full-height wall at +z.
Mesh Wedge() {
    Builder b;
    const uint32_t fl = b.Point({-0.5f, -0.5f, -0.5f}), fr = b.Point({0.5f, -0.5f, -0.5f});
    const uint32_t bl = b.Point({-0.5f, -0.5f, 0.5f}), br = b.Point({0.5f, -0.5f, 0.5f});
    const uint32_t tl = b.Point({-0.5f, 0.5f, 0.5f}), tr = b.Point({0.5f, 0.5f, 0.5f});
    b.BeginSubmesh();
    b.Quad(fr, fl, tl, tr);  // the slope
    b.BeginSubmesh();
    b.Quad(fl, fr, br, bl);                          // bottom
    b.Quad(br, tr, tl, bl);                          // back wall
    b.Triangle(fr, tr, br, {0, 1}, {1, 0}, {1, 1});  // +x side
    b.Triangle(fl, bl, tl, {0, 1}, {1, 1}, {1, 0});  // -x side
    return b.Take();
}

}  // namespace

// `at` may hold moved points, but must use the same indices as `positions`. A triangle with almost
// no area gets +y, which avoids a division by zero.
glm::vec3 Mesh::FaceNormal(size_t triangle, const std::vector<glm::vec3>& at) const {
    const glm::vec3& a = at[corners[triangle * 3].position];
    const glm::vec3& b = at[corners[triangle * 3 + 1].position];
    const glm::vec3& c = at[corners[triangle * 3 + 2].position];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

Mesh Mesh::Primitive(PrimitiveKind kind, int segments) {
    // Fewer than 3 segments would enclose nothing; the upper limit bounds the mesh's size.
    segments = std::clamp(segments, 3, 64);
    switch (kind) {
        case PrimitiveKind::Box:
            return Box();
        case PrimitiveKind::Cylinder:
            return Cylinder(segments);
        case PrimitiveKind::Sphere:
            return Sphere(segments);
        case PrimitiveKind::Cone:
            return Cone(segments);
        case PrimitiveKind::Wedge:
            return Wedge();
        case PrimitiveKind::Plane:
            return Plane();
    }
    // Reached only by a value outside the enum.
    return Box();
}

}  // namespace Engine::Render
