#include "engine/UI/ClipRegion.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

namespace {

constexpr float kEpsilon = 1e-4f;

float TwiceArea(const std::array<glm::vec2, 4>& c) {
    float sum = 0.0f;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = c[i], b = c[(i + 1) % 4];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

}  // namespace

void ClipRegion::Push(const std::array<glm::vec2, 4>& corners) {
    const float area = TwiceArea(corners);
    if (!std::isfinite(area) || std::abs(area) < kEpsilon) {
        // An empty mask shows nothing: one plane that nothing is inside.
        _planes.push_back({glm::vec2(0.0f), 1.0f});
        _counts.push_back(1);
        return;
    }
    // Inward normals whichever way round the corners go (a mirrored mask turns them).
    const float side = area > 0.0f ? 1.0f : -1.0f;
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
        const glm::vec2 normal = side * glm::vec2(-(b.y - a.y), b.x - a.x);
        _planes.push_back({normal, glm::dot(normal, a)});
    }
    _counts.push_back(4);
}

void ClipRegion::Pop() {
    if (_counts.empty()) return;
    _planes.resize(_planes.size() - _counts.back());
    _counts.pop_back();
}

void ClipRegion::Clear() {
    _planes.clear();
    _counts.clear();
}

void ClipRegion::Clip(std::vector<Render::UiQuad>& quads, size_t from) {
    if (_planes.empty() || from >= quads.size()) return;
    _input.assign(quads.begin() + static_cast<std::ptrdiff_t>(from), quads.end());
    quads.resize(from);
    for (const Render::UiQuad& quad : _input) ClipOne(quad, quads);
}

void ClipRegion::ClipOne(const Render::UiQuad& quad, std::vector<Render::UiQuad>& out) {
    bool crossing = false;
    for (const Plane& plane : _planes) {
        int inside = 0;
        for (const glm::vec2& c : quad.corners) inside += plane.Distance(c) >= 0.0f;
        if (inside == 0) return;  // wholly outside one edge
        crossing = crossing || inside < 4;
    }
    if (!crossing) {
        out.push_back(quad);
        return;
    }
    _polygon.clear();
    for (int i = 0; i < 4; ++i) _polygon.push_back({quad.corners[i], quad.uv[i]});
    ClipPolygon();
    Emit(quad, out);
}

// Sutherland-Hodgman against each plane. UI quads are parallelograms with an affine texture
// map, so texture coordinates interpolated along the edges are exact.
void ClipRegion::ClipPolygon() {
    for (const Plane& plane : _planes) {
        if (_polygon.empty()) return;
        _next.clear();
        for (size_t i = 0; i < _polygon.size(); ++i) {
            const Vertex& a = _polygon[i];
            const Vertex& b = _polygon[(i + 1) % _polygon.size()];
            const float da = plane.Distance(a.position), db = plane.Distance(b.position);
            if (da >= 0.0f) _next.push_back(a);
            // Strictly across only: a corner on the edge is kept once, not doubled.
            if ((da > 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f)) {
                const float t = da / (da - db);
                _next.push_back(
                    {a.position + t * (b.position - a.position), a.uv + t * (b.uv - a.uv)});
            }
        }
        std::swap(_polygon, _next);
    }
}

// The visible polygon as a fan from its first vertex, two triangles per quad (the renderer
// splits a quad into 0-1-2 and 0-2-3); an odd last triangle repeats its third corner.
void ClipRegion::Emit(const Render::UiQuad& quad, std::vector<Render::UiQuad>& out) const {
    const size_t n = _polygon.size();
    if (n < 3) return;
    for (size_t k = 1; k + 1 < n; k += 2) {
        const size_t idx[4] = {0, k, k + 1, std::min(k + 2, n - 1)};
        Render::UiQuad piece = quad;
        for (int i = 0; i < 4; ++i) {
            piece.corners[i] = _polygon[idx[i]].position;
            piece.uv[i] = _polygon[idx[i]].uv;
        }
        out.push_back(piece);
    }
}

}  // namespace Engine::UI
