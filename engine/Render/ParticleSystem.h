#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Random.h"

namespace Engine::Render {

// Small CPU particles (flames, sparks, dust), simulated in the frame update so they behave the
// same headless; drawn as camera-facing quads. Particles leave along the node's up axis,
// spread over a cone. Scene fields:
//   "main": {"duration", "looping", "startLifetime", "startSpeed", "startSize", "startColor",
//            "endColor", "endSize" (a factor of startSize), "gravity" (a factor of 9.81),
//            "maxParticles", "playOnAwake", "worldSpace"}
//   "emission": {"rate" (per second), "burst" (at the start of every cycle)}
//   "shape": {"angle" (half-angle of the cone, degrees), "radius" (of the disc they start on)}
// A looping system starts a new cycle every `duration` seconds; a non-looping one (or one
// whose looping is switched off) finishes its current cycle and stops emitting, and its
// particles then live out their lifetime.
class ParticleSystem : public Component {
public:
    SCRAPDASH_TYPE_NAME("ParticleSystem");

    struct MainSettings {
        float duration = 1.0f;
        bool looping = true;
        float startLifetime = 1.0f;
        float startSpeed = 2.0f;
        float startSize = 0.2f;
        glm::vec4 startColor{1.0f};
        glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
        float endSize = 1.0f;
        float gravity = 0.0f;
        int maxParticles = 200;
        bool playOnAwake = true;
        bool worldSpace = true;
        void Describe(Fields& f);
    };
    struct EmissionSettings {
        float rate = 10.0f;
        int burst = 0;
        void Describe(Fields& f);
    };
    struct ShapeSettings {
        float angle = 25.0f;
        float radius = 0.0f;
        void Describe(Fields& f);
    };
    struct Particle {
        glm::vec3 position;  // world, or node space when not worldSpace
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    void Describe(Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    MainSettings& Main() { return _main; }
    EmissionSettings& Emission() { return _emission; }
    ShapeSettings& Shape() { return _shape; }

    // Starts a new cycle unless one is already emitting.
    void Play();
    // Stops emitting; the particles out already live out their lifetime.
    void Stop();
    void Clear() { _live.clear(); }
    // Emitting, or particles still alive.
    bool IsPlaying() const { return _emitting || !_live.empty(); }
    bool IsEmitting() const { return _emitting; }
    // Seconds into the current cycle.
    float CycleTime() const { return _cycleTime; }
    const std::vector<Particle>& Particles() const { return _live; }
    size_t ParticleCount() const { return _live.size(); }

    // Advances the system by `seconds` (the frame update calls it).
    void Simulate(float seconds);
    // A particle's colour and size at its age.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

private:
    void EmitOver(float seconds);
    void Spawn(int count);
    void MoveParticles(float seconds);

    MainSettings _main;
    EmissionSettings _emission;
    ShapeSettings _shape;
    std::vector<Particle> _live;
    Random _random;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    bool _emitting = false;
};

}  // namespace Engine::Render
