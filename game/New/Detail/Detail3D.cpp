#include "New/Detail/Detail3D.h"

#include <cstdio>
#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/MeshRenderer.h"

namespace New::Detail {

void Detail3D::ChangeMaterials(const std::vector<Engine::Render::Material>& materials) {
    if (_mesh) _mesh->SetMaterials(materials);
}

void Detail3D::SetActive(bool value) {
    Engine::Node& node = GetNode();
    if (node.ActiveInHierarchy() != value) node.SetActive(value);
}

void Detail3D::SetPosition(const glm::vec3& position) {
    GetNode().SetLocalPosition(position);
}

void Detail3D::SetRotation(float angle) {
    GetRuntime().GetLog().Info("Set rotation (" + GetNode().Name() + ")" + AngleText(angle));
    Turn(GetNode(), angle, _keepFacing, _lookAhead);
}

void Detail3D::Turn(Engine::Node& model, float angle, bool keepFacing, bool lookAhead) {
    const glm::mat4 unturned = glm::translate(glm::mat4(1.0f), model.LocalPosition()) *
                               glm::scale(glm::mat4(1.0f), model.LocalScale());
    model.SetLocalEulerAngles({keepFacing ? 0.0f : -angle, 0.0f, 0.0f});
    // Each shape is drawn through the turn undone: node, turn, shape and the turn's inverse
    // make the node unturned (L_turned^-1 * L_unturned, seen from the shape's own node).
    const glm::mat4 undo = glm::inverse(model.LocalMatrix()) * unturned;
    UndoTurn(model, glm::mat4(1.0f), lookAhead && !keepFacing ? undo : glm::mat4(1.0f));
}

void Detail3D::UndoTurn(Engine::Node& node, const glm::mat4& fromModel, const glm::mat4& undo) {
    const glm::mat4 look = glm::inverse(fromModel) * undo * fromModel;
    for (auto* shape : node.GetComponents<Engine::Render::MeshRenderer>()) shape->SetLook(look);
    for (const auto& child : node.Children())
        UndoTurn(*child, fromModel * child->LocalMatrix(), undo);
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
