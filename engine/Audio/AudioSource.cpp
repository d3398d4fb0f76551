/*
 * Plays a node's sounds through the runtime's mixer, fetched in OnCreate, and keeps the voice from
 * Play so that Stop and SetPitch can reach it, while PlayOneShot keeps none.
 */
#include "engine/Audio/AudioSource.h"

#include "engine/Audio/Mixer.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Engine::Audio {

void AudioSource::Describe(Fields& f) {
    f("sound", sound)("volume", volume)("pitch", pitch)("loop", loop)("music", music)(
        "playOnEnable", playOnEnable);
}

void AudioSource::OnCreate() {
    _mixer = Mixer::Of(GetRuntime());
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    if (!_mixer || !sound) return;
    // Without this a running loop's voice would be overwritten and nothing here could stop it.
    Stop();
    _voice = _mixer->Play(*sound, &GetNode(), Mixer::Playback{volume, pitch, loop, music});
    _looping = loop;
}

void AudioSource::Stop() {
    // Only a loop is cut; a one-shot plays out, though its voice is forgotten here.
    if (_mixer && _looping) _mixer->Stop(_voice);
    _voice = {};
    _looping = false;
}

void AudioSource::PlayOneShot(const Sound* other, float volumeScale, float oneShotPitch) {
    if (!_mixer || !other) return;
    _mixer->Play(*other, &GetNode(),
                 Mixer::Playback{volume * volumeScale, oneShotPitch, false, music});
}

void AudioSource::SetPitch(float value) {
    pitch = value;
    if (_mixer) _mixer->SetPitch(_voice, value);
}

}  // namespace Engine::Audio
