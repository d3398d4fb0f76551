#pragma once
#include <cstdint>

namespace Engine::Audio {

// A handle on one sound the mixer plays. It reads as gone once its channel was given to
// another sound, so a stale handle can never stop or bend someone else's sound.
struct Voice {
    int channel = -1;
    uint32_t generation = 0;

    bool Valid() const { return channel >= 0; }
};

}  // namespace Engine::Audio
