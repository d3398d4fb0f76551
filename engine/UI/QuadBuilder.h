#pragma once
#include <glm/glm.hpp>

#include "engine/Render/DrawList2D.h"
#include "engine/UI/UiRect.h"

namespace Engine::UI {

// Turns pieces of a node's local rect into screen quads. Pieces are given as fractions of
// the rect ((0,0) top left, (1,1) bottom right), which are also their texture coordinates.
class QuadBuilder {
public:
    QuadBuilder(Render::DrawList2D& out, const glm::mat4& localToScreen, const UiRect& area,
                glm::vec4 color, Assets::Sprite* sprite)
        : _out(out), _toScreen(localToScreen), _area(area), _color(color), _sprite(sprite) {}

    // How the quads that follow read their texture (tinted unless said).
    QuadBuilder& Kind(Render::UiQuadKind kind, glm::vec4 outlineColor = glm::vec4(0.0f)) {
        _kind = kind;
        _outlineColor = outlineColor;
        return *this;
    }
    void AddFractions(glm::vec2 from, glm::vec2 to);
    // A triangle, drawn as a quad whose last corner repeats the third.
    void AddTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c);

private:
    void Add(const glm::vec2 (&fractions)[4]);

    Render::DrawList2D& _out;
    glm::mat4 _toScreen;
    UiRect _area;
    glm::vec4 _color;
    Assets::Sprite* _sprite;
    Render::UiQuadKind _kind = Render::UiQuadKind::Tinted;
    glm::vec4 _outlineColor{0.0f};
};

}  // namespace Engine::UI
