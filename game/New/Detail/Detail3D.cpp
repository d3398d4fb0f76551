#include "New/Detail/Detail3D.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // Written into a kept line: a drag over the grid turns parts every few frames.
    _logLine.assign("Set rotation (").append(GetNode().Name()).append(")");
    char angleText[kAngleTextSize];
    _logLine.append(angleText, WriteAngle(angle, angleText));
    GetRuntime().GetLog().Info(_logLine);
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
    for (const auto& component : node.Components())
        if (auto* shape = dynamic_cast<Engine::Render::MeshRenderer*>(component.get());
            shape && !shape->IsDestroyPending())
            shape->SetLook(look);
    for (const auto& child : node.Children())
        UndoTurn(*child, fromModel * child->LocalMatrix(), undo);
}

namespace {
// The fewest digits of a printf conversion ("%.*f" or "%.*e") that read back as `value`;
// returns the text's length.
size_t ShortestIn(const char* format, float value, char (&buffer)[Detail3D::kAngleTextSize]) {
    int length = 0;
    for (int precision = 0; precision <= 60; ++precision) {
        length =
            std::snprintf(buffer, sizeof buffer, format, precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    return static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof buffer) - 1));
}
}  // namespace

size_t Detail3D::WriteAngle(float angle, char (&out)[kAngleTextSize]) {
    // The shortest text that reads back as the same float, fixed or scientific (fixed when
    // they tie), as std::to_chars writes it; -0 is written as 0. Not std::to_chars itself:
    // not every standard library the game is built with has it for floats.
    const float value = angle + 0.0f;
    char scientific[kAngleTextSize];
    const size_t fixedLength = ShortestIn("%.*f", value, out);
    const size_t scientificLength = ShortestIn("%.*e", value, scientific);
    if (scientificLength >= fixedLength) return fixedLength;
    std::memcpy(out, scientific, scientificLength + 1);
    return scientificLength;
}

std::string Detail3D::AngleText(float angle) {
    char text[kAngleTextSize];
    return std::string(text, WriteAngle(angle, text));
}

void Detail3D::Describe(Engine::Fields& f) {
    f("_mesh", _mesh);
}

}  // namespace New::Detail
