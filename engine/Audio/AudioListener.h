#pragma once

namespace Engine::Audio {

// What the player hears, for the whole runtime. The course is seen from the side, so the
// listener has no place: only the switches and how loud each kind of sound comes out.
class AudioListener {
public:
    // The sound switch (every effect) and the music switch, as the player set them.
    void SetSoundOn(bool on) { _soundOn = on; }
    void SetMusicOn(bool on) { _musicOn = on; }
    bool SoundOn() const { return _soundOn; }
    bool MusicOn() const { return _musicOn; }
    // The volume sliders, 0 to 1; the switches above stay as mute.
    void SetSoundVolume(float volume) { _soundVolume = Clamp01(volume); }
    void SetMusicVolume(float volume) { _musicVolume = Clamp01(volume); }
    float SoundVolume() const { return _soundVolume; }
    float MusicVolume() const { return _musicVolume; }
    // --mute: nothing is heard, whatever the switches say.
    void SetMuted(bool muted) { _muted = muted; }
    bool Muted() const { return _muted; }

    // How loud a sound of that kind comes out now, 0 to 1.
    float Gain(bool music) const {
        if (_muted) return 0.0f;
        if (!(music ? _musicOn : _soundOn)) return 0.0f;
        return music ? _musicVolume : _soundVolume;
    }

private:
    static float Clamp01(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    bool _soundOn = true;
    bool _musicOn = true;
    bool _muted = false;
};

}  // namespace Engine::Audio
