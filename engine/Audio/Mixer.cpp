#include "engine/Audio/Mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/Audio/Sound.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Component.h"
#include "engine/Core/Runtime.h"

namespace Engine::Audio {

// Batched builds put this file beside others: its helpers live in the mixer's own names.
struct Mixer::Device {
    static constexpr int kRate = 44100;
    static constexpr int kBufferFrames = 512;
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    // SDL_mixer has one device per process: the first runtime to open it keeps it.
    static inline std::atomic<bool> deviceTaken{false};

    static float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
    static float ClampPitch(float v) {
        return std::isfinite(v) ? std::clamp(v, kMinPitch, kMaxPitch) : 1.0f;
    }

    // What one channel plays, as the audio thread reads it. Pitch is bent by resampling the
    // decoded samples in a channel effect, so a looped engine can glide without a restart.
    struct Track {
        const int16_t* samples = nullptr;  // interleaved stereo
        uint32_t frames = 0;
        bool loop = false;
        double phase = 0.0;
        std::atomic<float> pitch{1.0f};
    };

    static void Resample(int, void* stream, int length, void* data) {
        Track& t = *static_cast<Track*>(data);
        auto* out = static_cast<int16_t*>(stream);
        const int frames = length / 4;
        const double step = t.pitch.load(std::memory_order_relaxed);
        for (int i = 0; i < frames; ++i) {
            if (t.phase >= t.frames) {
                if (!t.loop || t.frames == 0) {
                    std::memset(out + 2 * i, 0, static_cast<size_t>(frames - i) * 4);
                    return;
                }
                t.phase = std::fmod(t.phase, static_cast<double>(t.frames));
            }
            const auto a = static_cast<uint32_t>(t.phase);
            uint32_t b = a + 1;
            if (b >= t.frames) b = t.loop ? 0 : a;
            const float f = static_cast<float>(t.phase - a);
            for (int c = 0; c < 2; ++c) {
                const float va = t.samples[2 * a + c], vb = t.samples[2 * b + c];
                out[2 * i + c] = static_cast<int16_t>(va + (vb - va) * f);
            }
            t.phase += step;
        }
    }

    // What the game thread asks of the audio thread. Only the audio thread calls SDL_mixer
    // once the device is open: it holds the mixer's lock while it mixes (and, on a disk
    // driver, while it waits for game time), so a call from here could wait on it for good.
    struct Command {
        enum class Kind { Start, Stop, Volume, Pause, Resume } kind = Kind::Start;
        int channel = 0;
        uint32_t serial = 0;
        Mix_Chunk* chunk = nullptr;
        bool loop = false;
        int loops = 0;
        int volume = 0;
    };
    static constexpr size_t kMaxCommands = 256;

    struct Channel {
        uint32_t generation = 0;
        bool pending = false;  // asked for this frame, starts at its end
        bool looping = false;  // a loop that runs until stopped
        const Sound* sound = nullptr;
        Playback playback;
        int appliedVolume = -1;
        uint32_t started = 0;              // Start commands sent
        std::atomic<uint32_t> applied{0};  // ... and carried out by the audio thread
        Track track;
    };

    bool open = false;
    bool diskDriver = false;
    bool dummyDriver = false;   // nobody hears it: nothing is decoded for it
    bool followsClock = false;  // guarded by `mutex`
    bool paused = false;
    std::array<Channel, kChannels> channels;

    // Sounds are decoded by a worker of their own, never inside a frame: a level's sounds
    // when it loads (the first frame does not wait for them), a sound first asked for later
    // at its first play. Guarded by `decodeMutex`; a sound is in `chunks` once it is asked
    // for, its chunk set (or left null, broken) once `decoded` holds it.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        bool done = false;
    };
    std::mutex decodeMutex;
    std::condition_variable decodeChanged;
    std::unordered_map<const Sound*, Decoded> chunks;
    std::vector<const Sound*> toDecode;
    std::vector<std::string> undecodable;  // "path (why)", said on the game thread
    size_t decodedCount = 0;
    bool stopDecoding = false;
    std::thread decoder;

    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Command> queue;    // filled by the game thread
    std::vector<Command> running;  // emptied by the audio thread
    // The clock lock of a disk driver, in sample frames.
    uint64_t mixedFrames = 0;
    uint64_t gameFrames = 0;
    bool closing = false;

    Device() {
        queue.reserve(kMaxCommands);
        running.reserve(kMaxCommands);
    }

    // Picked up at the audio thread's next buffer. Waking it here would cost the frame a
    // system call per sound; a disk driver's thread, held to game time, is woken once at the
    // end of the frame.
    void Send(const Command& command) {
        std::lock_guard lock(mutex);
        // Only a stalled audio thread lets this fill up; its sounds are lost, not the game.
        if (queue.size() < kMaxCommands) queue.push_back(command);
    }

    // On the audio thread, with `lock` held; SDL_mixer's own lock is held too (and taken
    // again by each call, which SDL allows on the same thread).
    void Apply(std::unique_lock<std::mutex>& lock) {
        running.swap(queue);
        lock.unlock();
        for (const Command& c : running) Carry(c);
        running.clear();
        lock.lock();
    }

    void Carry(const Command& c) {
        switch (c.kind) {
            case Command::Kind::Start: {
                Mix_HaltChannel(c.channel);
                Track& t = channels[c.channel].track;
                t.samples = reinterpret_cast<const int16_t*>(c.chunk->abuf);
                t.frames = c.chunk->alen / 4;
                t.loop = c.loop;
                t.phase = 0.0;
                // Effects go when a channel stops: each start registers its own.
                Mix_RegisterEffect(c.channel, Resample, nullptr, &t);
                Mix_Volume(c.channel, c.volume);
                Mix_PlayChannel(c.channel, c.chunk, c.loops);
                channels[c.channel].applied.store(c.serial, std::memory_order_release);
                break;
            }
            case Command::Kind::Stop:
                Mix_HaltChannel(c.channel);
                break;
            case Command::Kind::Volume:
                Mix_Volume(c.channel, c.volume);
                break;
            case Command::Kind::Pause:
                Mix_Pause(-1);
                break;
            case Command::Kind::Resume:
                Mix_Resume(-1);
                break;
        }
    }

    static void PostMix(void* data, Uint8*, int length) {
        auto& d = *static_cast<Device*>(data);
        std::unique_lock lock(d.mutex);
        d.mixedFrames += static_cast<uint64_t>(length) / 4;
        d.changed.notify_all();
        d.Apply(lock);
        if (!d.followsClock) return;
        // Wait for the game to reach what was mixed, carrying out what it asks meanwhile. A
        // stalled game must not hang the audio thread for good.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!d.closing && d.gameFrames < d.mixedFrames) {
            if (d.changed.wait_until(lock, giveUp) == std::cv_status::timeout) break;
            d.Apply(lock);
        }
    }

    bool Busy(int i) const {
        const Channel& c = channels[i];
        if (c.pending || c.looping) return true;
        if (!open) return false;
        return c.applied.load(std::memory_order_acquire) != c.started || Mix_Playing(i);
    }

    int FreeChannel() const {
        for (int i = 0; i < kChannels; ++i)
            if (!Busy(i)) return i;
        return -1;
    }

    // Asks for a sound's decoding, once. With `decodeMutex` held.
    void Ask(const Sound& sound) {
        if (!chunks.try_emplace(&sound).second) return;
#ifdef __EMSCRIPTEN__
        // The web build has no threads: decoded here, at a scene's load or a first play.
        Mix_Chunk* chunk = DecodeBytes(sound);
        Finish(sound, chunk, chunk ? std::string() : Mix_GetError());
#else
        toDecode.push_back(&sound);
        if (!decoder.joinable()) decoder = std::thread([this] { Decode(); });
        decodeChanged.notify_all();
#endif
    }

    // The sound's bytes never change once loaded, and the assets outlive the mixer.
    static Mix_Chunk* DecodeBytes(const Sound& sound) {
        const std::string& bytes = sound.Bytes();
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    }

    // With `decodeMutex` held.
    void Finish(const Sound& sound, Mix_Chunk* chunk, const std::string& why) {
        Decoded& d = chunks[&sound];
        d.chunk = chunk;
        d.done = true;
        ++decodedCount;
        if (!chunk) undecodable.push_back(sound.Path() + " (" + why + ")");
        decodeChanged.notify_all();
    }

    void Decode() {
        std::unique_lock lock(decodeMutex);
        for (;;) {
            decodeChanged.wait(lock, [this] { return stopDecoding || !toDecode.empty(); });
            if (stopDecoding) return;
            const Sound* sound = toDecode.front();
            toDecode.erase(toDecode.begin());
            lock.unlock();
            Mix_Chunk* chunk = DecodeBytes(*sound);
            const std::string why = chunk ? std::string() : Mix_GetError();
            lock.lock();
            Finish(*sound, chunk, why);
        }
    }

    // The sound's chunk once decoded; asks for it otherwise. A mix kept to game time waits
    // for it (nothing is drawn there); a heard one starts the sound at a later frame's end.
    bool ChunkOf(const Sound& sound, Mix_Chunk*& chunk) {
        std::unique_lock lock(decodeMutex);
        Ask(sound);
        if (followsClock) decodeChanged.wait(lock, [&] { return chunks[&sound].done; });
        const Decoded& d = chunks[&sound];
        chunk = d.chunk;
        return d.done;
    }

    void SayUndecodable(Log& log) {
        std::lock_guard lock(decodeMutex);
        for (const std::string& what : undecodable)
            log.Warning("Audio: cannot decode " + what + "; it stays silent");
        undecodable.clear();
    }

    void StopDecoding() {
        {
            std::lock_guard lock(decodeMutex);
            stopDecoding = true;
        }
        decodeChanged.notify_all();
        if (decoder.joinable()) decoder.join();
    }

    // Starts a channel asked for, or leaves it pending while its sound is being decoded.
    void Start(int i, int volume, bool audible) {
        Channel& c = channels[i];
        Mix_Chunk* chunk = nullptr;
        if (!audible) {
            // Nobody hears it: a one-shot is over, a loop waits for the switches.
            if (!c.playback.loop) c.pending = false;
            return;
        }
        if (c.sound && !ChunkOf(*c.sound, chunk)) return;
        c.pending = false;
        if (!chunk || chunk->alen < 4) {
            c.looping = false;
            return;
        }
        Command command;
        command.kind = Command::Kind::Start;
        command.channel = i;
        command.serial = ++c.started;
        command.chunk = chunk;
        command.loop = c.playback.loop;
        // Lower pitches play longer than the chunk: let it run round as often as needed.
        command.loops =
            c.playback.loop ? -1 : static_cast<int>(std::ceil(1.0f / c.playback.pitch)) - 1;
        command.volume = volume;
        c.track.pitch.store(c.playback.pitch, std::memory_order_relaxed);
        c.appliedVolume = volume;
        Send(command);
    }
};

Mixer::Mixer(Runtime& runtime) : _runtime(runtime), _device(std::make_unique<Device>()) {
    const std::string asked = runtime.Options().audioDriver;
    if (asked.empty()) return;
    Log& log = runtime.GetLog();
    if (Device::deviceTaken.exchange(true)) {
        log.Info("Audio: the sound device is in use by another runtime; this one is silent");
        return;
    }
    // The hint is process-wide: a later runtime asking for the system's device must not
    // inherit an earlier one's driver.
    if (asked == "default")
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    else
        SDL_SetHint(SDL_HINT_AUDIODRIVER, asked.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("Audio: no sound device (") + SDL_GetError() +
                 "); playing on silently");
        Device::deviceTaken = false;
        return;
    }
    if (Mix_OpenAudioDevice(Device::kRate, AUDIO_S16SYS, 2, Device::kBufferFrames, nullptr, 0) !=
        0) {
        log.Info(std::string("Audio: no sound device (") + Mix_GetError() +
                 "); playing on silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        Device::deviceTaken = false;
        return;
    }
    Mix_AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    _device->open = true;
    _device->diskDriver = driver && std::strcmp(driver, "disk") == 0;
    _device->dummyDriver = driver && std::strcmp(driver, "dummy") == 0;
    // Held to game time from the start: a file written before the first frame would be
    // seconds of silence ahead of the game.
    _device->followsClock = _device->diskDriver;
    Mix_SetPostMix(&Device::PostMix, _device.get());
    // A level's sounds are decoded when it loads, not at their first play.
    _sceneLoaded =
        runtime.Scenes().SceneLoaded().Subscribe([this](Scene*) { DecodeLoadedSounds(); });
}

bool Mixer::Audible() const {
    return _device->open && !_device->dummyDriver &&
           (_listener.Gain(false) > 0.0f || _listener.Gain(true) > 0.0f);
}

void Mixer::DecodeLoadedSounds() {
    if (!Audible()) return;
    const auto loaded = _runtime.Assets().Loaded<Sound>();
    std::lock_guard lock(_device->decodeMutex);
    for (const Sound* sound : loaded) _device->Ask(*sound);
}

void Mixer::WaitForDecoding() {
    std::unique_lock lock(_device->decodeMutex);
    _device->decodeChanged.wait(lock, [this] {
        return _device->toDecode.empty() && _device->decodedCount == _device->chunks.size();
    });
}

Mixer::~Mixer() {
    _sceneLoaded.End();
    _device->StopDecoding();
    if (!_device->open) return;
    {
        std::lock_guard lock(_device->mutex);
        _device->closing = true;
    }
    _device->changed.notify_all();
    Mix_CloseAudio();
    for (auto& [sound, decoded] : _device->chunks)
        if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Device::deviceTaken = false;
}

Mixer* Mixer::Of(Runtime& runtime) {
    return runtime.GetSystem<Mixer>();
}

void Mixer::PlayOneShot(Component& at, const Sound* sound, float volume, float pitch) {
    if (!sound) return;
    if (Mixer* mixer = Of(at.GetRuntime()))
        mixer->Play(*sound, &at.GetNode(), Playback{volume, pitch, false, false});
}

bool Mixer::HasDevice() const {
    return _device->open;
}

size_t Mixer::DecodedSounds() const {
    std::lock_guard lock(_device->decodeMutex);
    return _device->decodedCount;
}

Voice Mixer::Play(const Sound& sound, const Node* at, const Playback& asked) {
    Playback playback = asked;
    playback.volume = Device::Clamp01(playback.volume);
    playback.pitch = Device::ClampPitch(playback.pitch);
    if (_keepLog)
        _log.push_back({sound.Name(), at ? at->Path() : std::string(), playback.volume,
                        playback.pitch, _runtime.GetTime().time, playback.music});
    const int i = _device->FreeChannel();
    if (i < 0) return {};
    Device::Channel& c = _device->channels[i];
    c.pending = true;
    c.looping = playback.loop;
    c.sound = &sound;
    c.playback = playback;
    return {i, ++c.generation};
}

void Mixer::Stop(Voice voice) {
    if (!voice.Valid() || voice.channel >= kChannels) return;
    Device::Channel& c = _device->channels[voice.channel];
    if (c.generation != voice.generation) return;
    const bool sent = !c.pending;
    c.pending = false;
    c.looping = false;
    ++c.generation;
    if (_device->open && sent)
        _device->Send({Device::Command::Kind::Stop, voice.channel, 0, nullptr, false, 0, 0});
}

void Mixer::SetPitch(Voice voice, float pitch) {
    if (!voice.Valid() || voice.channel >= kChannels) return;
    Device::Channel& c = _device->channels[voice.channel];
    if (c.generation != voice.generation) return;
    c.playback.pitch = Device::ClampPitch(pitch);
    c.track.pitch.store(c.playback.pitch, std::memory_order_relaxed);
}

void Mixer::SetVolume(Voice voice, float volume) {
    if (!voice.Valid() || voice.channel >= kChannels) return;
    Device::Channel& c = _device->channels[voice.channel];
    if (c.generation == voice.generation) c.playback.volume = Device::Clamp01(volume);
}

std::vector<Mixer::Started> Mixer::TakeLog() {
    SettleLog();
    std::vector<Started> out;
    out.swap(_log);
    _logFrameStart = 0;
    return out;
}

void Mixer::SettleLog() {
    for (size_t i = _logFrameStart; i < _log.size(); ++i)
        _log[i].volume *= _listener.Gain(_log[i].music);
    _logFrameStart = _log.size();
}

void Mixer::KeepToGameClock(bool keep) {
    {
        std::lock_guard lock(_device->mutex);
        _device->followsClock = keep && _device->diskDriver;
    }
    _device->changed.notify_all();
}

bool Mixer::FollowsGameClock() const {
    std::lock_guard lock(_device->mutex);
    return _device->followsClock;
}

void Mixer::WaitForMix() {
    std::unique_lock lock(_device->mutex);
    if (!_device->followsClock) return;
    _device->changed.wait_for(lock, std::chrono::seconds(2), [&] {
        return _device->closing || _device->mixedFrames >= _device->gameFrames;
    });
}

void Mixer::EndFrame() {
    SettleLog();
    Device& d = *_device;
    if (!d.open) {
        for (auto& c : d.channels) c.pending = false;
        return;
    }
    // Paused, unfocused or minimised: what plays holds still and goes on where it was.
    const bool paused = _runtime.GetTime().paused;
    // Switched on (or unmuted) at last: what is loaded is decoded now, off the frame.
    const bool audible = Audible();
    if (audible && !_wasAudible) DecodeLoadedSounds();
    _wasAudible = audible;
    d.SayUndecodable(_runtime.GetLog());
    if (paused != d.paused) {
        d.paused = paused;
        d.Send({paused ? Device::Command::Kind::Pause : Device::Command::Kind::Resume, 0, 0,
                nullptr, false, 0, 0});
    }
    for (int i = 0; i < kChannels; ++i) {
        Device::Channel& c = d.channels[i];
        const int volume = static_cast<int>(
            std::lround(c.playback.volume * _listener.Gain(c.playback.music) * MIX_MAX_VOLUME));
        // The volume goes with the start: a sound switched off must not get out for a buffer.
        if (c.pending) {
            d.Start(i, volume, audible);
        } else if (volume != c.appliedVolume) {
            c.appliedVolume = volume;
            d.Send({Device::Command::Kind::Volume, i, 0, nullptr, false, 0, volume});
        }
    }
    {
        std::lock_guard lock(d.mutex);
        d.gameFrames = static_cast<uint64_t>(_runtime.GetTime().time * Device::kRate);
    }
    if (d.diskDriver) d.changed.notify_all();
}

}  // namespace Engine::Audio
