#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/Core/Ref.h"
#include "engine/Core/RuntimeSystem.h"

namespace Engine {
class DrawnPoses;
class Runtime;
}  // namespace Engine

namespace Engine::Render {

class Camera;
class FollowCamera;
class Light;
class MeshRenderer;
class ParticleSystem;

// What there is to see, kept current by the components themselves (each one enters when it is
// enabled and leaves when it is disabled), in the order they were enabled. Headless: cameras,
// follow cameras and world-to-screen work without a window; the renderer reads these lists.
class RenderScene : public RuntimeSystem {
public:
    // Made by the render module's registration (headless too).
    explicit RenderScene(Runtime& runtime) : _runtime(&runtime) {}
    // The runtime's instance; null when the render module was not registered.
    static RenderScene* Of(Runtime& runtime);

    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(FollowCamera* f);
    void Remove(FollowCamera* f);

    const std::vector<Ref<MeshRenderer>>& Renderers() const { return _renderers; }
    const std::vector<Ref<ParticleSystem>>& Particles() const { return _particles; }
    // The first enabled camera flagged main; null when there is none.
    Camera* MainCamera() const;
    // The first enabled light; null when there is none.
    Light* MainLight() const;

    // A different seed for each effect made in this runtime (clones of one template included),
    // made from the run's seed: the same seed gives the same effects. Effects never draw from
    // the game's random source, so a run drawn or headless draws the same game numbers.
    uint64_t NextEffectSeed();

    // Follow cameras move after every frame update, before anything is drawn.
    void LateUpdate() override;
    // Where `camera` is drawn at game time `moment`: a follow camera on its node follows its
    // target as drawn; any other stands at its node.
    void DrawnView(const Camera& camera, const DrawnPoses& drawn, double moment,
                   glm::vec3& position, glm::quat& rotation);

private:
    Runtime* _runtime;
    uint64_t _effects = 0;
    std::vector<Ref<MeshRenderer>> _renderers;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<Light>> _lights;
    std::vector<Ref<ParticleSystem>> _particles;
    std::vector<Ref<FollowCamera>> _followers;
    bool _followersWalked = false;
};

}  // namespace Engine::Render
