/*
 * Keeps the lists of render components and answers from them which camera and light to use and
 * where a camera is drawn. Lists grow at the end, so the first match is the one that entered
 * earliest. LateUpdate moves the followers while their Remove may be called from inside the walk;
 * _followersWalked tells Remove to blank the entry, and the blanks are swept once the walk is
 * over.
 */
#include "engine/Render/RenderScene.h"

#include "engine/Core/DrawnPoses.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/Camera.h"
#include "engine/Render/FollowCamera.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/ParticleSystem.h"

namespace Engine::Render {

namespace {
template <class T>
void Erase(std::vector<Ref<T>>& list, T* item) {
    // Entries whose component is already gone leave in the same pass.
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.Get() == item; });
}
}  // namespace

void RenderScene::Add(MeshRenderer* r) {
    _renderers.emplace_back(r);
}
void RenderScene::Remove(MeshRenderer* r) {
    Erase(_renderers, r);
}
void RenderScene::Add(Camera* c) {
    _cameras.emplace_back(c);
}
void RenderScene::Remove(Camera* c) {
    Erase(_cameras, c);
}
void RenderScene::Add(Light* l) {
    _lights.emplace_back(l);
}
void RenderScene::Remove(Light* l) {
    Erase(_lights, l);
}
void RenderScene::Add(ParticleSystem* p) {
    _particles.emplace_back(p);
}
void RenderScene::Remove(ParticleSystem* p) {
    Erase(_particles, p);
}
void RenderScene::Add(FollowCamera* f) {
    _followers.emplace_back(f);
}
void RenderScene::Remove(FollowCamera* f) {
    // While the followers move, a leaving one is only blanked: the walk keeps its places.
    if (_followersWalked) {
        for (auto& r : _followers)
            if (r.Get() == f) r.Reset();
        return;
    }
    Erase(_followers, f);
}

RenderScene* RenderScene::Of(Runtime& runtime) {
    return runtime.GetSystem<RenderScene>();
}

Camera* RenderScene::MainCamera() const {
    for (auto& c : _cameras)
        if (c && c->IsMain()) return c.Get();
    return nullptr;
}

Light* RenderScene::MainLight() const {
    for (auto& l : _lights)
        if (l) return l.Get();
    return nullptr;
}

uint64_t RenderScene::NextEffectSeed() {
    // The count is raised first, so the first effect multiplies by 1, not 0. The multiplier is
    // odd, so different counts give different products modulo 2^64, and the xor keeps them
    // different.
    return _runtime->Seed() ^ (0x9E3779B97F4A7C15ull * ++_effects);
}

void RenderScene::LateUpdate() {
    const float dt = _runtime->GetTime().deltaTime;
    // A follower may disable another while it moves (blanked, see Remove) or enable a new one
    // (added at the end, it moves from the next frame on).
    _followersWalked = true;
    // Taken before the walk, and the list is indexed rather than iterated, because an Add inside
    // Follow may move its storage.
    const size_t count = _followers.size();
    for (size_t i = 0; i < count; ++i)
        if (FollowCamera* f = _followers[i].Get(); f && f->IsActiveAndEnabled()) f->Follow(dt);
    _followersWalked = false;
    std::erase_if(_followers, [](const Ref<FollowCamera>& r) { return !r; });
}

void RenderScene::DrawnView(const Camera& camera, const DrawnPoses& drawn, double moment,
                            glm::vec3& position, glm::quat& rotation) {
    for (const Ref<FollowCamera>& ref : _followers) {
        FollowCamera* f = ref.Get();
        // The first active follower on the camera's node decides; later ones are not asked.
        if (!f || !f->IsActiveAndEnabled() || f->NodePtr() != camera.NodePtr()) continue;
        f->DrawnPose(drawn, moment, position, rotation);
        return;
    }
    position = camera.GetNode().Position();
    rotation = camera.GetNode().Rotation();
}

}  // namespace Engine::Render
