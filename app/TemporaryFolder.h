#pragma once
#include <filesystem>

namespace App {

// A fresh folder under the system's temporary one, removed with everything in it when this
// goes: a replay's saved progress, kept apart from the player's.
class TemporaryFolder {
public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // Makes the folder; false when it cannot be made.
    bool Make();
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace App
