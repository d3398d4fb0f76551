#pragma once
#include "engine/Audio/Voice.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine::Audio {

class Mixer;
class Sound;

// Plays sounds on its node: its own sound (one-shot or looped, at its volume and pitch),
// and one-shots of other sounds. A loop runs until stopped, switched off or destroyed.
//
// Scene fields: "sound", "volume" (0..1), "pitch" (0.25..4), "loop", "music" (follows the
// music switch, not the sound switch), "playOnEnable".
class AudioSource : public Component {
public:
    SCRAPDASH_TYPE_NAME("AudioSource");

    void Describe(Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    void PlayOneShot(const Sound* other, float volumeScale = 1.0f, float pitch = 1.0f);
    // Bends the sound that plays now (the engine's loop follows the car's speed).
    void SetPitch(float value);
    float Pitch() const { return pitch; }
    // Whether its loop was started and not stopped: the game's own word on it, never the
    // device's, so nothing in the game can depend on how far a sound has played.
    bool Looping() const { return _looping; }

    Ref<Sound> sound;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool music = false;
    bool playOnEnable = false;

private:
    Mixer* _mixer = nullptr;
    Voice _voice;
    bool _looping = false;
};

}  // namespace Engine::Audio
