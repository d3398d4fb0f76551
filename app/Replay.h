#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/InputEvent.h"
#include "engine/Core/FieldsJson.h"

namespace App {

// A recorded run: how it started (the header), what the player did and when, and the state
// checks to hold its replay to. Read and written by ReplayFile.
struct Replay {
    static constexpr int kFormat = 1;
    // A state check every this many frames, and one at the last.
    static constexpr long kCheckEvery = 30;
    // About 90 hours at 30 frames a second.
    static constexpr long kMaxFrames = 10'000'000;

    struct Event {
        long frame = 0;  // the fixed frame it was delivered in, from 1
        InputEvent input;
    };
    struct Check {
        long frame = 0;
        uint64_t state = 0;
    };

    std::string game;      // the game version that recorded it
    uint64_t content = 0;  // ContentHash of the content it was played with
    uint64_t seed = 0;
    Engine::Json progress = Engine::Json::object();  // the saved progress at the start
    int screenWidth = 0;                             // the screen it was played on, in pixels
    int screenHeight = 0;
    std::optional<int> level;  // --level
    bool workshop = false;     // --workshop
    std::vector<Event> events;
    std::vector<Check> checks;
    long frames = 0;     // fixed frames played
    uint64_t state = 0;  // after the last
};

}  // namespace App
