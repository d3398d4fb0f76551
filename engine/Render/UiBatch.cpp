/*
 * Gathers quads into one shared vertex array cut into groups by start and count, and draws each
 * group from the _drawn entry at the same index. The order is Clear, then BeginGroup and Quad,
 * then Draw, which compares a group's vertices with the copy kept from its last upload. The match
 * is by index, so a group that changes place is compared with another group's copy.
 */
#include "engine/Render/UiBatch.h"

#include <algorithm>
#include <cstddef>

#include "engine/Render/GlFunctions.h"

namespace Engine::Render {

namespace {

void UiVertexLayout() {
    using Vertex = UiBatch::Vertex;
    for (unsigned i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, color)));
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, outline)));
    glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, kind)));
}

}  // namespace

UiBatch::UiBatch() = default;

UiBatch::Drawn::Drawn() : ring(UiVertexLayout) {}

void UiBatch::Release() {
    for (auto& drawn : _drawn) {
        drawn->ring.Release();
        // With the copies gone, the next Draw finds a difference and writes the new buffers.
        drawn->vertices.clear();
    }
}

void UiBatch::Clear() {
    _vertices.clear();
    for (size_t i = 0; i < _groupCount; ++i) _groups[i].runs.clear();
    _groupCount = 0;
}

void UiBatch::BeginGroup() {
    // A last group that is still empty is taken again, so two calls in a row make one group.
    if (_groupCount > 0 && _groups[_groupCount - 1].count == 0) return;
    if (_groupCount == _groups.size()) _groups.emplace_back();
    Group& group = _groups[_groupCount++];
    group.first = _vertices.size();
    group.count = 0;
    group.runs.clear();
}

void UiBatch::Quad(const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], const glm::vec4& color,
                   const glm::vec4& outline, float kind, unsigned texture) {
    if (_groupCount == 0) BeginGroup();
    Group& group = _groups[_groupCount - 1];
    // Counted from the group's first vertex, not from _vertices, because each group is written at
    // the start of its own buffer: its third quad passes 12.
    AddQuadRun(group.runs, texture, static_cast<int>(group.count));
    for (int i : {0, 1, 2, 0, 2, 3}) _vertices.push_back({corners[i], uv[i], color, outline, kind});
    group.count += 6;
}

int UiBatch::Draw() {
    _groupsWritten = 0;
    int calls = 0;
    for (size_t i = 0; i < _groupCount; ++i) {
        const Group& group = _groups[i];
        if (group.count == 0) continue;
        while (_drawn.size() <= i) _drawn.push_back(std::make_unique<Drawn>());
        Drawn& drawn = *_drawn[i];
        const Vertex* first = _vertices.data() + group.first;
        const bool same = drawn.vertices.size() == group.count &&
                          std::equal(first, first + group.count, drawn.vertices.begin());
        // BindLast is tried only on equal vertices and binds as it answers; Write binds too, so
        // the runs below find the right buffer either way.
        if (!same || !drawn.ring.BindLast()) {
            drawn.ring.Write(first, group.count * sizeof(Vertex));
            drawn.vertices.assign(first, first + group.count);
            ++_groupsWritten;
        }
        calls += DrawTextureRuns(group.runs);
    }
    return calls;
}

}  // namespace Engine::Render
