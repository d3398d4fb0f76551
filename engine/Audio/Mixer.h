#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioListener.h"
#include "engine/Audio/Voice.h"
#include "engine/Core/RuntimeSystem.h"
#include "engine/Reactive/ScopedSubscription.h"

namespace Engine {
class Component;
class Node;
class Runtime;
}  // namespace Engine

namespace Engine::Audio {

class Sound;

// The runtime's one mixer, over SDL_mixer. Sounds asked for during a frame start together at
// its end, after the listener's switches are applied, so the order in which a scene's
// components wake up never lets a sound slip out before the player's settings.
//
// Playback never feeds back into the game: nothing here tells game code whether a sound is
// still audible, and the device's clock never reaches game time. With no sound device (or
// none asked for: tests) the mixer still keeps its record of what started, and is silent.
class Mixer : public RuntimeSystem {
public:
    static constexpr int kChannels = 32;
    // Sounds asked for in one frame beyond this are dropped (a burst of coins fits easily).
    static constexpr int kMaxPendingPerFrame = kChannels;

    struct Playback {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        // Music follows the music switch; everything else the sound switch.
        bool music = false;
    };
    // One sound started, for scenarios: the asset's name, the node it played on, and the
    // volume it came out at when it started, at the end of its frame (0 when switched off
    // or muted).
    struct Started {
        std::string name;
        std::string node;
        float volume = 0.0f;
        float pitch = 1.0f;
        double time = 0.0;
        bool music = false;
    };

    // Opens the device named by the runtime's options: "" none, "default" the system's
    // choice, else an SDL driver name ("dummy", "disk"); SDL_AUDIODRIVER wins over the name.
    explicit Mixer(Runtime& runtime);
    ~Mixer() override;

    static Mixer* Of(Runtime& runtime);
    // A one-shot sound on the component's node; nothing when `sound` is null.
    static void PlayOneShot(Component& at, const Sound* sound, float volume = 1.0f,
                            float pitch = 1.0f);

    Voice Play(const Sound& sound, const Node* at, const Playback& playback);
    void Stop(Voice voice);
    void SetPitch(Voice voice, float pitch);
    void SetVolume(Voice voice, float volume);

    AudioListener& Listener() { return _listener; }
    bool HasDevice() const;
    // Whether anyone can hear it: a device that plays (not SDL's dummy one), not muted, a
    // switch on. Sounds are decoded only then.
    bool Audible() const;
    // How many sounds are decoded into the device's format (a broken one counts: it was tried).
    size_t DecodedSounds() const;
    // Returns once every sound asked for is decoded (tests, benchmarks).
    void WaitForDecoding();

    // Keeps a record of every sound started, for TakeLog; off by default (it allocates).
    void KeepLog(bool keep) { _keepLog = keep; }
    std::vector<Started> TakeLog();

    // A disk driver writes the mix to a file as fast as it is made: the mix keeps to game
    // time (each waits for the other, see WaitForMix), so the file is the run's sound track.
    // A window's loop, paced by the wall clock, lets it go with `false`. Nothing changes on
    // other drivers.
    void KeepToGameClock(bool keep);
    bool FollowsGameClock() const;
    // Called by the loop after a frame: returns once the mix has caught up with game time.
    void WaitForMix();

    void EndFrame() override;

private:
    // Has every sound read so far decoded into the device's format, off the frame, when it
    // can be heard; so a first play inside a frame neither stalls nor allocates.
    void DecodeLoadedSounds();
    bool _wasAudible = false;
    struct Device;
    void SettleLog();
    Runtime& _runtime;
    AudioListener _listener;
    Reactive::ScopedSubscription _sceneLoaded;
    std::unique_ptr<Device> _device;
    bool _keepLog = false;
    std::vector<Started> _log;
    // Where this frame's sounds begin in the record: their volume is settled at its end.
    size_t _logFrameStart = 0;
};

}  // namespace Engine::Audio
