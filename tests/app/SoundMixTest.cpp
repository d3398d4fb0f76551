#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/AppRun.h"
#include "support/TestRuntime.h"

// The first level won headless with SDL's disk audio driver, and the mix it wrote read back.
// The disk driver keeps to game time (the mixer and the game wait for each other), so a
// second of the file is a second of the game.
namespace {

using Json = nlohmann::json;

constexpr int kRate = 44100;

struct Mix {
    std::vector<int16_t> left;  // the mix's left channel
    std::vector<Json> sounds;   // the scenario's `sounds` lines
};

Mix PlayWin(const std::string& settings, std::vector<std::string> more = {}) {
    TestSupport::TempDir data("mix");
    if (!settings.empty()) data.Write("settings.json", settings);
    const auto file = data / "mix.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    std::vector<std::string> args{
        "--headless", "--data-dir", data.Path().string(), "--script",
        std::string(SCRAPDASH_TESTS_DIR) + "/scenarios/sound-level1-win.txt"};
    args.insert(args.end(), more.begin(), more.end());
    const auto r = TestSupport::RunApp(args);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_EQ(r.code, 0) << r.err;
    Mix run;
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        int16_t l;
        std::memcpy(&l, bytes.data() + i, 2);
        run.left.push_back(l);
    }
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("{\"name\"", 0) == 0) run.sounds.push_back(Json::parse(line));
    return run;
}

// Game time of the first `sounds` line of that name.
double TimeOf(const Mix& run, const std::string& name) {
    for (const auto& j : run.sounds)
        if (j["name"] == name) return j["time"].get<double>();
    ADD_FAILURE() << "no " << name;
    return 0.0;
}

double Rms(const Mix& run, double from, double to) {
    const size_t a = static_cast<size_t>(from * kRate);
    const size_t b = std::min(run.left.size(), static_cast<size_t>(to * kRate));
    if (b <= a) return 0.0;
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += double(run.left[i]) * run.left[i];
    return std::sqrt(sum / double(b - a));
}

int Peak(const Mix& run, double from, double to) {
    int top = 0;
    const size_t b = std::min(run.left.size(), static_cast<size_t>(to * kRate));
    for (size_t i = static_cast<size_t>(from * kRate); i < b; ++i)
        top = std::max(top, std::abs(static_cast<int>(run.left[i])));
    return top;
}

TEST(SoundMix, ALevelOneWinSoundsAsItPlays) {
    // The music switched off, so the main screen before START is silent.
    const Mix run = PlayWin(R"({"ints":{"Music":0}})");
    const double start = TimeOf(run, "Tap");
    const double drag = TimeOf(run, "Pick");
    const double engine = TimeOf(run, "Engine");
    const double finish = TimeOf(run, "Finish");
    ASSERT_GT(run.left.size(), static_cast<size_t>((finish + 2.0) * kRate));
    // A sound asked for in a frame starts within that frame's length and one buffer of its
    // time stamp (the frame's end).
    EXPECT_EQ(Peak(run, 0.0, start - 0.05), 0) << "silent before START";
    EXPECT_GT(Peak(run, drag - 0.05, drag + 0.15), 1000) << "sound at the first drag";
    // The engine's loop all the way from Done to the finish, never a quiet quarter second.
    double quietest = 1e9, driving = 0.0;
    int windows = 0;
    for (double t = engine + 0.1; t + 0.25 < finish; t += 0.25, ++windows) {
        quietest = std::min(quietest, Rms(run, t, t + 0.25));
        driving += Rms(run, t, t + 0.25);
    }
    EXPECT_GT(quietest, 300.0) << "the engine loop while the car drives";
    // The fanfare over the braking engine.
    const double fanfare = Rms(run, finish + 0.05, finish + 0.8);
    EXPECT_GT(fanfare, 1.5 * Rms(run, finish - 0.8, finish - 0.05)) << "the finish fanfare";
    EXPECT_GT(fanfare, 1.5 * driving / windows);
}

TEST(SoundMix, TheSoundSwitchOffOrMuteLeavesTheSameRunSilent) {
    for (const auto& [settings, more] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{
             {R"({"ints":{"Sound":0,"Music":0}})", {}}, {"", {"--mute"}}}) {
        const Mix run = PlayWin(settings, more);
        ASSERT_FALSE(run.sounds.empty());
        const double finish = TimeOf(run, "Finish");
        ASSERT_GT(run.left.size(), static_cast<size_t>((finish + 2.0) * kRate)) << settings;
        EXPECT_EQ(Peak(run, 0.0, double(run.left.size()) / kRate), 0) << settings;
    }
}

}  // namespace
