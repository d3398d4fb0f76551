#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the command line asked for.
struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::string dataDir;
    std::string contentDir;
    std::optional<int> level;
    bool workshop = false;
    std::string lang;  // --lang: this run's language; empty: the saved or the system's
    bool log = false;
    bool resetProgress = false;
    bool mute = false;
    std::string screenshot;
    std::string script;
    // The one seed of every random draw; without it, one from the device (written to the log).
    std::optional<uint64_t> seed;
    // The window's size in points, or the screen's in pixels without one (540x960 otherwise).
    std::optional<int> screenWidth, screenHeight;
    // The edges a phone keeps for itself, in points: top, right, bottom, left (the browser
    // measures its own).
    std::optional<std::array<int, 4>> safeArea;
    std::string record;  // write a replay of this run here
    std::string replay;  // play this replay back and check it
    // For measuring: a frame-rate cap (0: none) and vertical sync, over the game's own
    // settings; frame times printed at exit.
    std::optional<int> fps;
    std::optional<bool> vsync;
    std::optional<int> samples;  // the 3D view's multisampling, over the default
    // The 3D view's resolution: a fraction of the screen's on each side, 0 for automatic.
    std::optional<float> viewScale;
    bool frameStats = false;
    // --solve: a level (1 and up), or 0 for all of them; --plan-out: where plans go.
    std::optional<int> solve;
    std::string planOut;
    int jobs = 1;  // --jobs: processes the body-alone measures of --solve all are shared by
    // --demo: the campaign plays itself; --screenshots: pictures of each level's phases.
    bool demo = false;
    std::string screenshots;
    // --demo-level: only that level, from its weakest state to its win screen; --every: a
    // picture every N fixed frames besides the phases (the frames of a moving picture).
    std::optional<int> demoLevel;
    std::optional<int> every;
    // --draw-rate: offscreen, the passes keep to a clock of game time, N a second (each draws
    // its moment, between fixed frames); --every then counts passes.
    std::optional<int> drawRate;
    // Levels beyond the campaign: --make-levels DIR builds every plan's scene under DIR;
    // --verify-level and --level-code take a plan file or a share code; --play-level plays one;
    // --daily YYYY-MM-DD with --print-level prints that day's plan and its code.
    std::string makeLevels, verifyLevel, levelCode, playLevel, daily;
    bool printLevel = false;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line was good
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace App
