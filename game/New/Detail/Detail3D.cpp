#include "New/Detail/Detail3D.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace New::Detail {

void Detail3D::ChangeMaterials(const std::vector<Engine::Render::Material>& materials) {
    if (_mesh) _mesh->SetMaterials(materials);
}

void Detail3D::SetActive(bool value) {
    Engine::Node& node = GetNode();
    if (node.ActiveInHierarchy() != value) node.SetActive(value);
}

void Detail3D::SetPosition(const glm::vec3& position) { GetNode().SetLocalPosition(position); }

void Detail3D::SetRotation(float angle) {
    GetRuntime().GetLog().Info("Set rotation (" + GetNode().Name() + ")" + AngleText(angle));
    GetNode().SetLocalEulerAngles({_keepFacing ? 0.0f : -angle, 0.0f, 0.0f});
}

namespace {
// The fewest digits of a printf conversion ("%.*f" or "%.*e") that read back as `value`.
std::string ShortestIn(const char* format, float value) {
    char buffer[96];
    for (int precision = 0; precision <= 60; ++precision) {
        std::snprintf(buffer, sizeof buffer, format, precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}
}  // namespace

std::string Detail3D::AngleText(float angle) {
    // The shortest text that reads back as the same float, fixed or scientific (fixed when
    // they tie), as std::to_chars writes it; -0 is written as 0. Not std::to_chars itself:
    // not every standard library the game is built with has it for floats.
    const float value = angle + 0.0f;
    const std::string fixed = ShortestIn("%.*f", value);
    const std::string scientific = ShortestIn("%.*e", value);
    return scientific.size() < fixed.size() ? scientific : fixed;
}

void Detail3D::Describe(Engine::Fields& f) {
    f("_mesh", _mesh);
}

}  // namespace New::Detail
