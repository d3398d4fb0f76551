/*
 * Draws a sprite or plain colour over a node's rect, whole or partly filled. CollectQuads picks
 * the shape, a full quad, a bar or a pie, and gives it to QuadBuilder as fractions of the rect.
 * Those fractions are also the texture coordinates, so a partial fill crops the picture and does
 * not squeeze it.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/Core/Fields.h"
#include "engine/Core/Node.h"
#include "engine/UI/Layout.h"
#include "engine/UI/QuadBuilder.h"
#include "engine/UI/RectTransform.h"

namespace Engine::UI {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Where a ray from the centre at `angle` leaves the unit square (y down).
glm::vec2 SquareEdge(float angle) {
    // Dividing by the larger component stretches the direction until it touches a side: angle 0
    // gives (1, 0.5) and 45 degrees gives (1, 1). Sine and cosine are never both zero, so the
    // divisor is not zero.
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    return glm::vec2(0.5f) + 0.5f * d / std::max(std::abs(d.x), std::abs(d.y));
}

// With y down, growing angles turn clockwise on screen, which is why the top is negative.
float RadialStart(int origin) {
    switch (origin) {
        case 1:
            return 0.0f;  // right
        case 2:
            return -0.5f * kPi;  // top
        case 3:
            return kPi;  // left
        default:
            return 0.5f * kPi;  // bottom
    }
}

// A pie of the rect as a fan of triangles, split at the square's corners so that every
// outer edge lies on one side of the rect.
void AddRadial(QuadBuilder& quads, int origin, bool clockwise, float amount) {
    const float start = RadialStart(origin);
    const float sweep = amount * 2.0f * kPi * (clockwise ? 1.0f : -1.0f);
    std::vector<float> angles{start};
    // These corners run from -3.75 to 4.25 pi, enough for a full turn either way from every start.
    // A quarter clockwise from the bottom runs from 0.5 to 1 pi and picks up the corner at 0.75
    // pi, giving two triangles. The small margins drop corners on either end, which would add
    // slivers.
    for (int k = -8; k <= 8; ++k) {
        const float corner = 0.25f * kPi + static_cast<float>(k) * 0.5f * kPi;
        const float along = (corner - start) * (clockwise ? 1.0f : -1.0f);
        if (along > 1e-5f && along < std::abs(sweep) - 1e-5f) angles.push_back(corner);
    }
    // The start stays first; only the corners are put in turning order, since the fan joins
    // neighbouring angles.
    std::sort(angles.begin() + 1, angles.end(),
              [clockwise](float a, float b) { return clockwise ? a < b : a > b; });
    angles.push_back(start + sweep);
    for (size_t i = 0; i + 1 < angles.size(); ++i)
        quads.AddTriangle(glm::vec2(0.5f), SquareEdge(angles[i]), SquareEdge(angles[i + 1]));
}

}  // namespace

void Image::Describe(Fields& f) {
    f("sprite", _sprite)("color", _color)("raycastTarget", _raycastTarget)("imageType", _type);
    f("fillMethod", _fillMethod)("fillOrigin", _fillOrigin)("fillClockwise", _fillClockwise);
    f("fillAmount", _fillAmount);
    if (f.Reading()) _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
}

void Image::SetFillAmount(float amount) {
    // NaN fails every comparison, so clamping alone could not bring it into range.
    _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    auto* rect = RectTransform::Of(GetNode());
    Assets::Sprite* sprite = Sprite();
    if (!rect || !sprite) return;
    // With both anchors at one point the parent's size adds nothing, so the size delta set next is
    // the whole size.
    rect->SetAnchors(rect->AnchorMin(), rect->AnchorMin());
    rect->SetSizeDelta(sprite->Size());
}

bool Image::TakesHitAt(glm::vec2 screen) const {
    return Enabled() && _raycastTarget && Layout::ContainsScreenPoint(GetNode(), screen);
}

void Image::CollectQuads(Render::DrawList2D& out) const {
    if (!Enabled()) return;
    const bool filled = _type == ImageType::Filled;
    const float amount = filled ? _fillAmount : 1.0f;
    if (amount <= 0.0f) return;
    QuadBuilder quads(out, GetNode().LocalToWorld(), Layout::LocalRectOf(GetNode()), _color,
                      Sprite());
    if (amount >= 1.0f) {
        quads.AddFractions(glm::vec2(0.0f), glm::vec2(1.0f));
        return;
    }
    switch (_fillMethod) {
        case FillMethod::Horizontal:
            if (_fillOrigin == 1)
                quads.AddFractions({1.0f - amount, 0.0f}, {1.0f, 1.0f});
            else
                quads.AddFractions({0.0f, 0.0f}, {amount, 1.0f});
            break;
        // Fractions grow downwards, so a quarter filled from the bottom covers y 0.75 to 1, and
        // from the top 0 to 0.25.
        case FillMethod::Vertical:
            if (_fillOrigin == 1)
                quads.AddFractions({0.0f, 0.0f}, {1.0f, amount});
            else
                quads.AddFractions({0.0f, 1.0f - amount}, {1.0f, 1.0f});
            break;
        case FillMethod::Radial360:
            AddRadial(quads, _fillOrigin, _fillClockwise, amount);
            break;
    }
}

}  // namespace Engine::UI
