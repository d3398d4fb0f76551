#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace Engine {

// The one way the game reads a file from disk (settings and their backup, content, scripts,
// replays): the file is opened without blocking, must be a regular file and at most
// `maxBytes` long, checked before anything is read. A FIFO, a device (/dev/zero) or a folder
// is refused at once instead of hanging the game or reading without end.
// On failure `error` says why, written to follow the file's name:
//   file.string() + " " + error  ->  "play.txt is a FIFO, not a regular file"
bool ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                     std::string& error);

// "16 MiB", "1 MiB", "512 KiB": how the limits above are named in messages.
std::string ByteLimitText(size_t bytes);

}  // namespace Engine
