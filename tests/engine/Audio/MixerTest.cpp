/*
 * Checks how sounds are loaded, recorded, mixed and decoded. The asset tests feed good and broken
 * files to the loader, and the record tests run without a device and read the mixer's log after
 * plays and frame steps. The device tests go further: SDL's disk driver writes the mix to a file,
 * which is read back and measured for loudness and pitch, while the dummy driver stands in where
 * only having a device matters. SDL reads its settings from environment variables, so those tests
 * set them before making the runtime, and let the runtime go before reading the file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioSource.h"
#include "engine/Audio/Mixer.h"
#include "engine/Audio/Sound.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/ContentError.h"
#include "engine/Core/Runtime.h"
#include "engine/EngineRegistration.h"
#include "support/engine/EngineRuntime.h"
#include "support/engine/TempDir.h"

namespace {

using Engine::Audio::AudioSource;
using Engine::Audio::Mixer;
using Engine::Audio::Sound;

// A mono 16-bit WAV file of a sine tone.
std::string SineWav(double hz, double seconds, int rate = 22050) {
    // The fraction is cut off, so the tone may end slightly short: 0.1 s at 22050 Hz gives 2205
    // frames, which is 4410 bytes of samples.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // The bytes go out in the host's order. WAV fields are little-endian, so this yields a valid
    // file on little-endian machines only.
    auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes. For 2205
    // frames it is 36 + 4410 = 4446, in a file of 4454 bytes.
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: a mono 16-bit frame takes 2 bytes, so 22050 Hz gives 44100. It must agree
    // with the frame size of 2 written next.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(frames * 2);
    // The peak of 12000 stays well inside the 16-bit range, and well above the 5000 that the mix
    // tests ask of an audible loop.
    for (uint32_t i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(
            static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate))));
    return out;
}

// The driver has to be in the options before the runtime is built from them. Left empty, it asks
// for no device, and the mixer only keeps its record.
std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& content,
                                             const std::string& driver = "") {
    auto options = TestSupport::TestRuntimeOptions({}, content, 1);
    options.audioDriver = driver;
    auto runtime = std::make_unique<Engine::Runtime>(options);
    Engine::RegisterModules(*runtime);
    return runtime;
}

TEST(SoundAsset, LoadsByPathFromTheContentFolder) {
    auto runtime = TestSupport::MakeEngineRuntime();
    auto* tap = runtime->Assets().Load<Sound>("Sounds/Tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->Name(), "Tap");
    EXPECT_EQ(tap->Bytes().compare(0, 4, "OggS"), 0);  // shipped compressed
    const auto all = runtime->Assets().LoadAll<Sound>("Sounds");
    EXPECT_GE(all.size(), 25u);
}

// The bytes are a std::string because some cases hold zero bytes, which a plain C string would end
// at.
struct BadFile {
    const char* name;
    std::string bytes;
    const char* problem;
};

TEST(SoundAsset, ABrokenFileFailsNamingIt) {
    // Cut.wav keeps the 44-byte header but only 56 of the 4410 sample bytes it promises.
    // NoData.wav stops at byte 36, just before the data chunk. Opus.ogg has the Ogg signature but
    // an Opus header, so the signature alone must not be enough. Huge.wav is a single byte over
    // the limit.
    const std::vector<BadFile> cases = {
        {"Junk.wav", "RIFF1234WAVEjunk", "not a readable WAV"},
        {"Empty.wav", "", "not a readable WAV"},
        {"Cut.wav", SineWav(440, 0.1).substr(0, 100), "not a readable WAV"},
        {"NoData.wav", SineWav(440, 0.1).substr(0, 36), "not a readable WAV"},
        {"Text.ogg", "hello", "not an Ogg file"},
        {"Opus.ogg", "OggS" + std::string(24, '\0') + "OpusHead" + std::string(20, '\0'),
         "not an Ogg file"},
        {"Huge.wav", std::string(Sound::kMaxBytes + 1, 'x'), "larger than 8 MiB"},
    };
    for (const auto& c : cases) {
        TestSupport::TempDir content("sound");
        std::filesystem::create_directories(content / "Sounds");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the runtime looks for it.
        std::ofstream(content / ("Sounds/" + std::string(c.name)), std::ios::binary) << c.bytes;
        auto runtime = MakeRuntime(content.Path());
        // Assets are asked for without their extension: Cut.wav is loaded as Sounds/Cut. The error
        // must still name Sounds/Cut.wav, the file actually found.
        const std::string path = "Sounds/" + std::filesystem::path(c.name).stem().string();
        try {
            runtime->Assets().LoadAny(path);
            // Reached only when nothing was thrown. It doesn't end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const Engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("Sounds/") + c.name),
                      std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

// Fixture for a mixer without a device. The raw pointers are obtained through the runtime and are
// for use only while it lives.
class MixerRecord : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = MakeRuntime(content.Path());
        // The sound is added under the path that Load asks for next, so the content folder can
        // stay empty.
        runtime->Assets().Add("Sounds/Beep", Sound::FromWav(SineWav(440, 0.2), "Sounds/Beep"));
        beep = runtime->Assets().Load<Sound>("Sounds/Beep");
        mixer = Mixer::Of(*runtime);
        // Turned on before any test plays a sound, so that TakeLog has those plays to return.
        mixer->KeepLog(true);
        node = runtime->CreateNode("Speaker");
    }

    // Declared before the runtime so that it is destroyed after it: the folder outlasts whatever
    // uses it.
    TestSupport::TempDir content{"mixer"};
    std::unique_ptr<Engine::Runtime> runtime;
    Sound* beep = nullptr;
    Mixer* mixer = nullptr;
    Engine::Node* node = nullptr;
};

// The braces give volume, pitch, loop and music, in that order.
TEST_F(MixerRecord, RecordsEverySoundStartedAndHowLoudItComesOut) {
    ASSERT_NE(mixer, nullptr);
    EXPECT_FALSE(mixer->HasDevice());  // none asked for: tests never need a sound card
    // Each sound comes out as the switches stand at the end of its frame.
    mixer->Play(*beep, node, {0.5f, 9.0f, false, false});
    runtime->Step(0.02f);
    mixer->Play(*beep, node, {0.5f, 1.0f, false, false});
    // Switched off after the 0.5 play but within the same frame, so that play is logged at 0.
    mixer->Listener().SetSoundOn(false);
    mixer->Play(*beep, node, {0.8f, 1.0f, true, true});
    runtime->Step(0.02f);
    mixer->Play(*beep, node, {0.8f, 1.0f, true, true});
    // No step follows, so TakeLog itself has to settle the plays of the unfinished frame with the
    // mute applied.
    mixer->Listener().SetMuted(true);
    const auto log = mixer->TakeLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].name, "Beep");
    EXPECT_EQ(log[0].node, "Speaker");
    EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(log[0].pitch, 4.0f);    // held to 0.25..4
    EXPECT_FLOAT_EQ(log[1].volume, 0.0f);   // the sound switch is off
    EXPECT_FLOAT_EQ(log[2].volume, 0.8f);   // music follows its own switch
    EXPECT_FLOAT_EQ(log[3].volume, 0.0f);   // --mute silences music too
    EXPECT_TRUE(mixer->TakeLog().empty());  // taken: the next call starts afresh
}

// Loops are used because they hold their channel until stopped. A voice must therefore identify
// one play and not just a channel number, or an old handle could stop somebody else's loop.
TEST_F(MixerRecord, AStaleVoiceTouchesNothing) {
    auto first = mixer->Play(*beep, node, {1.0f, 1.0f, true, false});
    mixer->Stop(first);
    auto second = mixer->Play(*beep, node, {1.0f, 1.0f, true, false});
    EXPECT_EQ(first.channel, second.channel);  // the channel went to the new loop
    mixer->Stop(first);                        // stale: the new loop keeps its channel
    // Had the stale stop freed the channel, this play could be handed it, just as the second loop
    // was given the first one's.
    auto third = mixer->Play(*beep, node, {1.0f, 1.0f, false, false});
    EXPECT_NE(third.channel, second.channel);
}

TEST_F(MixerRecord, SoundsBeyondItsChannelsInOneFrameAreDropped) {
    // Takes up the whole set of channels, so the play after it must return an invalid voice
    // instead of cutting off an earlier sound.
    for (int i = 0; i < Mixer::kChannels; ++i) EXPECT_TRUE(mixer->Play(*beep, node, {}).Valid());
    EXPECT_FALSE(mixer->Play(*beep, node, {}).Valid());
    runtime->Step(0.02f);
    EXPECT_TRUE(mixer->Play(*beep, node, {}).Valid());  // no device: channels free at once
}

TEST_F(MixerRecord, AnAudioSourceLoopEndsWithItsNode) {
    auto* source = node->AddComponent<AudioSource>();
    source->sound = Engine::Ref<Sound>(beep);
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->Looping());
    node->SetActive(false);
    EXPECT_FALSE(source->Looping());
    // Set only now, so the restart below comes from enabling the node and not from the earlier
    // Play.
    source->playOnEnable = true;
    node->SetActive(true);
    EXPECT_TRUE(source->Looping());
    // One entry for the explicit Play and one for the start on enable; stopping adds none.
    EXPECT_EQ(mixer->TakeLog().size(), 2u);
}

// The mix as SDL's disk driver writes it: 44100 Hz, 16-bit stereo.
std::vector<int16_t> ReadMix(const std::filesystem::path& file) {
    // A missing file gives an empty vector, which the callers' size checks catch. Halving the byte
    // count drops an odd last byte.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// Rising zero crossings of the left channel per second, over [from, to) seconds.
double Frequency(const std::vector<int16_t>& mix, double from, double to) {
    // A sine crosses upwards once per cycle, so crossings divided by seconds give hertz. Over 0.8
    // s one crossing is worth 1.25 Hz, which sets how fine the result can be.
    int crossings = 0;
    // Left samples sit at the even indexes, 2 * i. Counting starts at a + 1 because each step also
    // looks at the frame before.
    const auto a = static_cast<size_t>(from * 44100), b = static_cast<size_t>(to * 44100);
    for (size_t i = a + 1; i < b && 2 * i < mix.size(); ++i)
        if (mix[2 * (i - 1)] < 0 && mix[2 * i] >= 0) ++crossings;
    return crossings / (to - from);
}

TEST(MixerDevice, APitchedLoopComesOutOfTheDiskDriverInGameTime) {
    TestSupport::TempDir dir("mix");
    const auto file = dir / "mix.raw";
    // These must be in place before the runtime opens the device. A delay of 0 keeps the disk
    // driver from pausing between writes.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        // The inner scope destroys the runtime, and with it the mixer, before the file is read
        // back.
        auto runtime = MakeRuntime(dir.Path(), "disk");
        runtime->Assets().Add("Sounds/Hum", Sound::FromWav(SineWav(441, 0.5), "Sounds/Hum"));
        auto* mixer = Mixer::Of(*runtime);
        ASSERT_TRUE(mixer->HasDevice());
        ASSERT_TRUE(mixer->FollowsGameClock());
        auto* node = runtime->CreateNode("Engine");
        auto* source = node->AddComponent<AudioSource>();
        source->sound = Engine::Ref<Sound>(runtime->Assets().Load<Sound>("Sounds/Hum"));
        source->loop = true;
        // One silent second, one second of the loop, then an octave up, then stopped.
        for (int frame = 0; frame < 240; ++frame) {
            // At 60 steps a second, frames 60, 120 and 180 fall at 1, 2 and 3 s of the mix, and
            // the 240 frames make 4 s.
            if (frame == 60) source->Play();
            if (frame == 120) source->SetPitch(2.0f);
            if (frame == 180) source->Stop();
            runtime->Step(1.0f / 60.0f);
            // Waits for the mix after each step, so that a change made on a given frame lands at
            // the matching time in the file.
            mixer->WaitForMix();
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    const auto mix = ReadMix(file);
    // Requires 3.9 s of stereo, 343980 samples. The peak lambda doesn't check its index, so this
    // is what keeps its last window, ending at 3.9 s, inside the vector.
    ASSERT_GE(mix.size(), 2u * 44100 * 39 / 10);
    auto peak = [&mix](double from, double to) {
        int top = 0;
        for (size_t i = static_cast<size_t>(from * 44100); i < static_cast<size_t>(to * 44100); ++i)
            top = std::max(top, std::abs(static_cast<int>(mix[2 * i])));
        return top;
    };
    // The windows stop short of the changes at 1, 2 and 3 s, leaving room for the mix to lag by a
    // buffer or so.
    EXPECT_EQ(peak(0.0, 0.95), 0);
    EXPECT_GT(peak(1.1, 1.9), 5000);
    // Half a second of 441 Hz is 220.5 cycles, so the wave jumps by half a cycle where the loop
    // joins. The tolerance absorbs the crossings lost there.
    EXPECT_NEAR(Frequency(mix, 1.1, 1.9), 441.0, 10.0);
    EXPECT_NEAR(Frequency(mix, 2.1, 2.9), 882.0, 15.0);
    EXPECT_EQ(peak(3.1, 3.9), 0);
}

TEST(MixerDevice, OneDevicePerProcessTheSecondRuntimePlaysSilently) {
    TestSupport::TempDir dir("mix");
    auto first = MakeRuntime(dir.Path(), "dummy");
    ASSERT_TRUE(Mixer::Of(*first)->HasDevice());
    auto second = MakeRuntime(dir.Path(), "dummy");
    EXPECT_FALSE(Mixer::Of(*second)->HasDevice());
    EXPECT_EQ(second->GetLog().Count("Audio: the sound device is in use"), 1);
    // Destroying the owner gives the device back. The second runtime is still alive but holds
    // none, so the third can open it.
    first.reset();
    auto third = MakeRuntime(dir.Path(), "dummy");
    EXPECT_TRUE(Mixer::Of(*third)->HasDevice());
}

// A first play inside a frame would convert the sound there: a scene's load has them decoded
// instead, off the frame, each once; and only when someone can hear them (not headless on
// the dummy driver, not muted, not with both switches off), so those starts decode nothing.
struct DecodeCase {
    const char* what;
    const char* driver;
    bool muted;
    bool switchesOn;
    // How many of the two added sounds are decoded once the scene has loaded.
    size_t decoded;
};

TEST(MixerDevice, ASceneLoadDecodesTheSoundsReadSoFarWhenHeard) {
    const std::vector<DecodeCase> cases = {
        {"heard", "disk", false, true, 2},
        {"headless", "dummy", false, true, 0},
        {"muted", "disk", true, true, 0},
        {"both switches off", "disk", false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::TempDir dir("mix");
        // Without a name of its own, the disk driver would write its default file into the working
        // directory.
        setenv("SDL_DISKAUDIOFILE", (dir / "mix.raw").c_str(), 1);
        std::filesystem::create_directories(dir / "Scenes");
        std::ofstream(dir / "Scenes" / "Quiet.json")
            << R"({"type": "Scene", "nodes": [{"name": "Root"}]})";
        auto runtime = MakeRuntime(dir.Path(), c.driver);
        auto* mixer = Mixer::Of(*runtime);
        ASSERT_TRUE(mixer->HasDevice());
        mixer->KeepToGameClock(false);
        // Set before the load, since the load decides by them whether decoding is worth doing.
        mixer->Listener().SetMuted(c.muted);
        mixer->Listener().SetSoundOn(c.switchesOn);
        mixer->Listener().SetMusicOn(c.switchesOn);
        runtime->Assets().Add("Sounds/Beep", Sound::FromWav(SineWav(440, 0.2), "Sounds/Beep"));
        runtime->Assets().Add("Sounds/Hum", Sound::FromWav(SineWav(220, 0.3), "Sounds/Hum"));
        // Adding a sound only stores it; nothing is decoded yet.
        EXPECT_EQ(mixer->DecodedSounds(), 0u);
        // The scene mentions no sound, so what gets decoded is what the assets already hold.
        runtime->Scenes().SetBuildList({"Scenes/Quiet"});
        ASSERT_TRUE(runtime->Scenes().LoadNow(0));
        // Decoding runs off the frame, so the count is settled only after this wait.
        mixer->WaitForDecoding();
        EXPECT_EQ(mixer->DecodedSounds(), c.decoded);
        // Playing one finds it decoded or decodes nothing; loading again decodes nothing twice.
        auto* source = runtime->CreateNode("Speaker")->AddComponent<AudioSource>();
        source->sound = Engine::Ref<Sound>(runtime->Assets().Load<Sound>("Sounds/Beep"));
        source->Play();
        runtime->Step(1.0f / 30.0f);
        ASSERT_TRUE(runtime->Scenes().LoadNow(0));
        mixer->WaitForDecoding();
        EXPECT_EQ(mixer->DecodedSounds(), c.decoded);
        // Switched on (or unmuted) later: decoded then, at the end of that frame.
        mixer->Listener().SetMuted(false);
        // Music stays off in the last case: one open switch is enough for sounds to be heard.
        mixer->Listener().SetSoundOn(true);
        runtime->Step(1.0f / 30.0f);
        mixer->WaitForDecoding();
        // The dummy driver stays at 0 even with the switches open, while the disk cases all end at
        // 2, including the one that had decoded both at the load.
        EXPECT_EQ(mixer->DecodedSounds(), std::string(c.driver) == "disk" ? 2u : 0u);
        EXPECT_EQ(runtime->GetLog().Count("Audio: cannot decode"), 0);
    }
    unsetenv("SDL_DISKAUDIOFILE");
}

// A loop asked for while nobody hears it waits, and starts once the switch is on.
TEST(MixerDevice, AMusicLoopStartedSwitchedOffIsHeardOnceSwitchedOn) {
    TestSupport::TempDir dir("mix");
    const auto file = dir / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        auto runtime = MakeRuntime(dir.Path(), "disk");
        runtime->Assets().Add("Sounds/Hum", Sound::FromWav(SineWav(441, 0.5), "Sounds/Hum"));
        auto* mixer = Mixer::Of(*runtime);
        ASSERT_TRUE(mixer->FollowsGameClock());
        // Both switches are off, so nothing can be heard. Only music comes back on later, which is
        // enough because the source is marked as music.
        mixer->Listener().SetMusicOn(false);
        mixer->Listener().SetSoundOn(false);
        auto* source = runtime->CreateNode("Radio")->AddComponent<AudioSource>();
        source->sound = Engine::Ref<Sound>(runtime->Assets().Load<Sound>("Sounds/Hum"));
        source->loop = true;
        source->music = true;
        source->Play();
        for (int frame = 0; frame < 120; ++frame) {
            // Frame 60 is 1 s into the mix, hence the silent window up to 0.9 s and the loud one
            // from 1.1 to 1.9 s below.
            if (frame == 60) mixer->Listener().SetMusicOn(true);
            runtime->Step(1.0f / 60.0f);
            mixer->WaitForMix();
        }
        EXPECT_EQ(mixer->DecodedSounds(), 1u);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    const auto mix = ReadMix(file);
    ASSERT_GE(mix.size(), 2u * 44100 * 19 / 10);
    int before = 0, after = 0;
    // Adding 0 turns the int16_t into an int, so both arguments of std::max have the same type.
    for (size_t i = 0; i < 44100 * 9 / 10; ++i) before = std::max(before, std::abs(mix[2 * i] + 0));
    for (size_t i = 44100 * 11 / 10; i < 44100 * 19 / 10; ++i)
        after = std::max(after, std::abs(mix[2 * i] + 0));
    EXPECT_EQ(before, 0);
    EXPECT_GT(after, 5000);
}

TEST(MixerDevice, NoSuchDeviceIsOneLineAndSilence) {
    TestSupport::TempDir dir("mix");
    // Names a driver SDL doesn't have, so opening fails. It is needed only while the runtime is
    // made and is cleared right after.
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    auto runtime = MakeRuntime(dir.Path(), "default");
    unsetenv("SDL_AUDIODRIVER");
    auto* mixer = Mixer::Of(*runtime);
    EXPECT_FALSE(mixer->HasDevice());
    EXPECT_EQ(runtime->GetLog().Count("Audio: no sound device"), 1);
    // A frame must still run without a device.
    runtime->Step(0.02f);
}

}  // namespace
