/*
 * Reduces a content folder to one 64-bit value made from the names and bytes of its files, so a
 * replay can be matched to the content it was recorded with.
 */
#include "app/ContentHash.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "app/Hash64.h"
#include "engine/Core/JsonReader.h"

namespace App {

bool ContentHash::Of(const std::filesystem::path& folder, uint64_t& hash, std::string& problem) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec))
            files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
    if (ec) {
        problem = folder.string() + ": " + ec.message();
        return false;
    }
    // Directory iteration has no fixed order; sorting the relative names gives equal folders equal
    // hashes wherever they lie.
    std::sort(files.begin(), files.end());
    Hash64 h;
    std::string bytes;
    for (const std::string& name : files) {
        // The same bounded reader as every other file the game reads.
        if (!Engine::JsonReader::ReadFile(folder / name, bytes, problem)) {
            problem = (folder / name).string() + " " + problem;
            return false;
        }
        h.Add(name);
        // The size marks where this file's bytes end and the next name begins.
        h.AddBits(static_cast<uint64_t>(bytes.size()));
        h.Add(bytes);
    }
    // Written only on success; a failure leaves the caller's hash as it was.
    hash = h.Value();
    return true;
}

}  // namespace App
