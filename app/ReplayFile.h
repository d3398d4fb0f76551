#pragma once
#include <filesystem>
#include <string>

#include "app/Replay.h"

namespace App {

// A replay on disk: one JSON document, one event and one check a line. Reading goes through
// the bounded JSON reader and checks every field (kind, range, order) before any of it is
// used, so a damaged file is one clear line, never a crash or a run that hangs.
class ReplayFile {
public:
    // False with `error` ("FILE: what is wrong") when the file cannot be read or is damaged.
    static bool Read(const std::filesystem::path& file, Replay& replay, std::string& error);
    static bool Parse(const std::string& text, Replay& replay, std::string& problem);
    // Through the atomic writer: a run cut short never leaves half a replay.
    static bool Write(const std::filesystem::path& file, const Replay& replay, std::string& error);
    static std::string Text(const Replay& replay);

    static const char* KindName(InputEvent::Kind kind);
};

}  // namespace App
