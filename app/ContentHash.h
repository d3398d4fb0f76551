#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace App {

// One number for the content a run plays: every regular file under the folder, in the order
// of their paths, each with its path and bytes. A replay made with other content says so
// instead of diverging somewhere unexplained.
class ContentHash {
public:
    // False with `problem` (naming the file) when a file cannot be read.
    static bool Of(const std::filesystem::path& folder, uint64_t& hash, std::string& problem);
};

}  // namespace App
