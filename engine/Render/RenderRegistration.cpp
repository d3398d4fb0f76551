/*
 * Plugs the render module into a runtime: it installs the scene system, registers the component
 * types and then offers two properties to animation clips. Each property is a getter and a setter
 * over a vec4 that look the component up on the node at every call, so no pointer to a component
 * is kept between frames.
 */
#include "engine/Render/RenderRegistration.h"

#include "engine/Animation/AnimationProperties.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"
#include "engine/Render/RenderScene.h"
#include "engine/Render/SkinnedMesh.h"

namespace Engine::Render {

namespace {
// Clips may tint a renderer ("MeshRenderer.color", its first material) and drive the first
// four blend shapes of a skinned mesh ("SkinnedMesh.weights", channels w0 to w3).
void RegisterAnimatedProperties(Runtime& runtime) {
    auto* properties = runtime.Services().Install<Animation::AnimationProperties>();
    properties->Register("MeshRenderer.color", {{"r", "g", "b", "a"},
                                                [](Node& n) {
                                                    auto* r = n.GetComponent<MeshRenderer>();
                                                    // A node without a renderer reads as opaque white,
                                                    // and the setter below passes it over.
                                                    return r ? r->Color() : glm::vec4(1.0f);
                                                },
                                                [](Node& n, const glm::vec4& c) {
                                                    if (auto* r = n.GetComponent<MeshRenderer>())
                                                        r->SetColor(c);
                                                }});
    properties->Register("SkinnedMesh.weights", {{"w0", "w1", "w2", "w3"},
                                                 [](Node& n) {
                                                     glm::vec4 w(0.0f);
                                                     // Without a skinned mesh the four weights read as
                                                     // zero. The loop index is both the vec4 component
                                                     // and the blend shape, so w2 drives shape 2.
                                                     if (auto* s = n.GetComponent<SkinnedMesh>())
                                                         for (int i = 0; i < 4; ++i)
                                                             w[i] = s->GetBlendShapeWeight(i);
                                                     return w;
                                                 },
                                                 [](Node& n, const glm::vec4& w) {
                                                     if (auto* s = n.GetComponent<SkinnedMesh>())
                                                         for (int i = 0; i < 4; ++i)
                                                             s->SetBlendShapeWeight(i, w[i]);
                                                 }});
}
}  // namespace

void RegisterTypes(Runtime& runtime) {
    // Goes in ahead of the component types, because components enter this scene when they are
    // enabled.
    runtime.InstallSystem<RenderScene>(runtime);  // headless too: cameras, world-to-screen
    auto& registry = runtime.Registry();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMesh>();
    registry.Register<Light>();
    registry.Register<Camera>();
    registry.Register<FollowCamera>();
    registry.Register<ParticleSystem>();
    RegisterAnimatedProperties(runtime);
}

}  // namespace Engine::Render
