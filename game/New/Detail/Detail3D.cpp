#include "New/Detail/Detail3D.h"

#include <cstdio>
#include <cstdlib>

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
    GetNode().SetLocalEulerAngles({-angle, 0.0f, 0.0f});
}

std::string Detail3D::AngleText(float angle) {
    // The shortest text that reads back as the same float; -0 is written as 0. Found by
    // precision rather than with std::to_chars, which not every standard library has for floats.
    const float value = angle + 0.0f;
    char buffer[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return buffer;
}

}  // namespace New::Detail
