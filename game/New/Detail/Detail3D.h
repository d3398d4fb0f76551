#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"
#include "engine/Render/MeshRenderer.h"

namespace New::Detail {

// A part's model on the car, on the root of its 3D template. Its visibility is its node's
// active flag: a hidden model neither adds speed nor meets obstacles.
class Detail3D : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("Detail3D");

    void Describe(Engine::Fields& f) override;

    void ChangeMaterials(const std::vector<Engine::Render::Material>& materials);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    // Local position in the car's parts container.
    void SetPosition(const glm::vec3& position);
    // Turns the model by `angle` degrees about the negative x axis (the grid's z turn seen
    // from the car's side).
    void SetRotation(float angle);
    // As the icon's: a part that works the way the car drives stays unturned.
    void KeepFacing(bool value) { _keepFacing = value; }
    // A part that works ahead but is held by its turned collider (the drill): the node turns
    // as any part's, while its shapes are drawn unturned.
    void LookAhead(bool value) { _lookAhead = value; }

    // The turn of a model's node (and what its shapes show) for a part turned `angle`
    // degrees on the grid; the vehicle's preview turns its look-only copies the same way.
    static void Turn(Engine::Node& model, float angle, bool keepFacing, bool lookAhead);

    Engine::Render::MeshRenderer* Mesh() const { return _mesh.Get(); }

    // The angle as the log line writes it: "90", "-90", "45.5".
    static std::string AngleText(float angle);
    // The same into `out`, with no allocation; returns its length.
    static constexpr size_t kAngleTextSize = 96;
    static size_t WriteAngle(float angle, char (&out)[kAngleTextSize]);

private:
    void SetActive(bool value);
    // Sets on every shape under `node` the look that undoes `undo` (a change of the model's
    // local matrix); `fromModel` is `node`'s place in the model.
    static void UndoTurn(Engine::Node& node, const glm::mat4& fromModel, const glm::mat4& undo);

    Engine::Ref<Engine::Render::MeshRenderer> _mesh;
    std::string _logLine;
    bool _keepFacing = false;
    bool _lookAhead = false;
};

}  // namespace New::Detail
