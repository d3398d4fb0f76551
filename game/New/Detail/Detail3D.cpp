#include "New/Detail/Detail3D.h"

#include <charconv>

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

std::string Detail3D::AngleText(float angle) {
    // The shortest text that reads back as the same float; -0 is written as 0.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, angle + 0.0f);
    if (ec != std::errc()) return std::to_string(angle);
    return std::string(buffer, end);
}

}  // namespace New::Detail
