/*
 * Emits and moves short-lived particles on the CPU. Play starts a cycle with a burst, and each
 * frame Simulate moves the live particles, drops the expired ones and then emits new ones, so a
 * newborn is not aged in its first frame. Stop ends emission but lets live particles finish, while
 * disabling clears them at once.
 */
#include "engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderScene.h"

namespace Engine::Render {

namespace {
// Very short cycles would make a long frame loop many times.
constexpr float kShortestCycle = 0.05f;
}  // namespace

void ParticleSystem::MainSettings::Describe(Fields& f) {
    f("duration", duration)("looping", looping)("startLifetime", startLifetime)(
        "startSpeed", startSpeed)("startSize", startSize)("startColor", startColor)(
        "endColor", endColor)("endSize", endSize)("gravity", gravity)("maxParticles", maxParticles)(
        "playOnAwake", playOnAwake)("worldSpace", worldSpace);
    if (f.Reading() && maxParticles < 0) f.Fail("maxParticles", "expected 0 or more");
}

void ParticleSystem::EmissionSettings::Describe(Fields& f) {
    f("rate", rate)("burst", burst);
}

void ParticleSystem::ShapeSettings::Describe(Fields& f) {
    f("angle", angle)("radius", radius);
}

void ParticleSystem::Describe(Fields& f) {
    f("main", _main)("emission", _emission)("shape", _shape);
}

void ParticleSystem::OnCreate() {
    // Each system draws from its own sequence so that effects never shift the game's draws.
    auto* scene = RenderScene::Of(GetRuntime());
    // Without a scene the seed is 1, so such systems draw the same sequence.
    _random.Seed(scene ? scene->NextEffectSeed() : 1);
}

void ParticleSystem::OnEnable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Add(this);
    if (_main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Remove(this);
    _emitting = false;
    _live.clear();
}

void ParticleSystem::OnFrame() {
    Simulate(GetRuntime().GetTime().deltaTime);
}

void ParticleSystem::Play() {
    // Playing again while emitting neither restarts the cycle nor repeats the burst.
    if (_emitting) return;
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    Spawn(_emission.burst);
}

void ParticleSystem::Stop() {
    _emitting = false;
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    MoveParticles(seconds);
    EmitOver(seconds);
}

void ParticleSystem::MoveParticles(float seconds) {
    const glm::vec3 pull(0.0f, -9.81f * _main.gravity * seconds, 0.0f);
    for (auto& p : _live) {
        p.age += seconds;
        // Velocity changes before position: at gravity 1, a step of 0.1 s adds -0.981 to the speed
        // and moves a resting particle by -0.0981.
        p.velocity += pull;
        p.position += p.velocity * seconds;
    }
    // Done before emission, so the dead make room under maxParticles.
    std::erase_if(_live, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitOver(float seconds) {
    // The floor also keeps a duration of 0 from looping forever on empty slices.
    const float duration = std::max(_main.duration, kShortestCycle);
    while (_emitting && seconds > 0.0f) {
        // Cuts the frame at cycle ends: with a duration of 1, 0.9 already gone and a frame of 0.3,
        // it emits for 0.1, ends the cycle, then emits for 0.2.
        const float slice = std::min(seconds, duration - _cycleTime);
        _emitCarry += std::max(_emission.rate, 0.0f) * slice;
        const int count = static_cast<int>(_emitCarry);
        // The fraction carries over, so low rates still emit: 0.16 a frame gives one particle on
        // the seventh frame and keeps 0.12.
        _emitCarry -= static_cast<float>(count);
        Spawn(count);
        _cycleTime += slice;
        seconds -= slice;
        if (_cycleTime < duration - 1e-6f) break;
        // The end of a cycle: looping is read here, so switching it off lets this cycle end.
        _cycleTime = 0.0f;
        if (_main.looping)
            Spawn(_emission.burst);
        else
            _emitting = false;
    }
}

// Particles start on a disc and fly within a cone around +y, in world space or the node's own.
// Those over maxParticles are dropped, not delayed.
void ParticleSystem::Spawn(int count) {
    const Node& node = GetNode();
    const glm::quat rotation = _main.worldSpace ? node.Rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin = _main.worldSpace ? node.Position() : glm::vec3(0.0f);
    const float maxTilt = glm::radians(std::clamp(_shape.angle, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(_live.size()) < _main.maxParticles; ++i) {
        const float turn = _random.Range(0.0f, glm::two_pi<float>());
        const float tilt = maxTilt * std::sqrt(_random.Range(0.0f, 1.0f));
        const glm::vec3 dir(std::sin(tilt) * std::cos(turn), std::cos(tilt),
                            std::sin(tilt) * std::sin(turn));
        // The square root spreads starts evenly over the disc's area instead of crowding its
        // middle. The shared `turn` makes each particle lean outward from where it starts.
        const float r = _shape.radius * std::sqrt(_random.Range(0.0f, 1.0f));
        const glm::vec3 start(r * std::cos(turn), 0.0f, r * std::sin(turn));
        _live.push_back({origin + rotation * start, rotation * dir * _main.startSpeed, 0.0f,
                         std::max(_main.startLifetime, 1e-3f)});
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(_main.startColor, _main.endColor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // endSize is a factor on startSize: 0.5 with an endSize of 0.2 is 0.3 at half life and 0.1 at
    // the end.
    return _main.startSize * (1.0f + (_main.endSize - 1.0f) * t);
}

}  // namespace Engine::Render
