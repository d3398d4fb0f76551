/*
 * Builds a second node tree that looks like a part's model. Copy makes the root, and CopyChildren
 * walks down the source depth first, creating each node under its copied parent; at every node
 * CopyShapes rebuilds the drawable shapes. Only names, local transforms and shape settings are
 * carried over, so other components stay behind.
 */
#include "New/Detail/PartLook.h"

#include "Core/VisualOnly.h"
#include "engine/Core/Node.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/MeshRenderer.h"

namespace New::Detail {

Engine::Node* PartLook::Copy(Engine::Runtime& runtime, const Engine::Node& model,
                             Engine::Node* parent) {
    Engine::Node* root = runtime.CreateNode(model.Name(), parent);
    root->SetLocalPosition(model.LocalPosition());
    root->SetLocalRotation(model.LocalRotation());
    root->SetLocalScale(model.LocalScale());
    root->AddComponent<Core::VisualOnly>();
    CopyShapes(model, *root);
    CopyChildren(runtime, model, *root);
    return root;
}

void PartLook::CopyChildren(Engine::Runtime& runtime, const Engine::Node& from, Engine::Node& to) {
    for (const auto& child : from.Children()) {
        // An inactive child is left out with its whole subtree. The root's own flag is not tested,
        // so a hidden model can still be copied.
        if (!child->ActiveSelf()) continue;
        Engine::Node* copy = runtime.CreateNode(child->Name(), &to);
        copy->SetLocalPosition(child->LocalPosition());
        copy->SetLocalRotation(child->LocalRotation());
        copy->SetLocalScale(child->LocalScale());
        CopyShapes(*child, *copy);
        CopyChildren(runtime, *child, *copy);
    }
}

void PartLook::CopyShapes(const Engine::Node& from, Engine::Node& to) {
    for (const auto* shape : from.GetComponents<Engine::Render::MeshRenderer>()) {
        // A skinned shape's mesh is its own asset; the parts are plain shapes.
        if (shape->AsSkinned() || !shape->Enabled()) continue;
        auto* copy = to.AddComponent<Engine::Render::MeshRenderer>();
        copy->SetPrimitive(shape->Primitive());
        copy->SetSize(shape->Size());
        copy->SetCenter(shape->Center());
        copy->SetSegments(shape->Segments());
        // The look holds the undone turn that Detail3D::Turn gives to parts that look ahead;
        // without it their copies would appear turned with the node.
        copy->SetLook(shape->Look());
        copy->SetMaterials(shape->Materials());
    }
}

}  // namespace New::Detail
