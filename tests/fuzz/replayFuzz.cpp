// A replay file: reading is bounded and checked field by field, and what was read writes out
// to text that reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    App::Replay replay;
    std::string problem;
    if (!App::ReplayFile::Parse(text, replay, problem)) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const std::string written = App::ReplayFile::Text(replay);
    App::Replay again;
    if (!App::ReplayFile::Parse(written, again, problem) || App::ReplayFile::Text(again) != written)
        std::abort();
    return 0;
}
