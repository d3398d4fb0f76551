/*
 * Assembles a stand-alone picture of the car: copies the chassis, finds the parts container inside
 * that copy, and hangs a turned copy of each part's model under it.
 */
#include "New/Player/CarPreview.h"

#include "New/Detail/Detail3D.h"
#include "New/Detail/PartLook.h"
#include "engine/Core/Node.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace New::Player {

Engine::Node* CarPreview::Build(Engine::Runtime& runtime, const Engine::Node& car,
                                const Engine::Node& container, const std::vector<Placed>& parts) {
    Engine::Node* root = New::Detail::PartLook::Copy(runtime, car);
    root->SetName("CarPreview");
    root->SetPosition(car.Position());
    root->SetRotation(car.Rotation());
    // Looked up by name in the copy, since `container` itself belongs to the real car; without
    // such a child the parts hang from the root.
    Engine::Node* holder = root->Find(container.Name());
    if (!holder) holder = root;
    for (const Placed& part : parts) {
        if (!part.model) continue;
        // The trial lives for one pass of the loop; what stays in the scene is the copy made from
        // it.
        const std::unique_ptr<Engine::Node> trial = part.model->BuildTrial(runtime);
        if (!trial) continue;
        Engine::Node* look = New::Detail::PartLook::Copy(runtime, *trial, holder);
        look->SetLocalPosition(part.position);
        New::Detail::Detail3D::Turn(*look, part.angle, part.keepFacing, part.lookAhead);
    }
    return root;
}

}  // namespace New::Player
