/*
 * Maps each piece's corners from rect fractions through local space to the screen, and appends one
 * quad per piece carrying the builder's current colour, sprite and kind.
 */
#include "engine/UI/QuadBuilder.h"

namespace Engine::UI {

void QuadBuilder::AddFractions(glm::vec2 from, glm::vec2 to) {
    // Runs round the piece from its top left: top right, bottom right, bottom left.
    const glm::vec2 corners[4] = {from, {to.x, from.y}, to, {from.x, to.y}};
    Add(corners);
}

void QuadBuilder::AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 corners[4] = {a, b, c, c};
    Add(corners);
}

void QuadBuilder::Add(const glm::vec2 (&fractions)[4]) {
    Render::UiQuad quad;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 local = _area.PointAt(fractions[i]);
        quad.corners[i] = glm::vec2(_toScreen * glm::vec4(local, 0.0f, 1.0f));
        quad.uv[i] = fractions[i];
    }
    quad.color = _color;
    quad.sprite = _sprite;
    quad.kind = _kind;
    quad.outlineColor = _outlineColor;
    _out.quads.push_back(quad);
}

}  // namespace Engine::UI
