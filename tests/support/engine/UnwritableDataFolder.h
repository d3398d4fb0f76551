#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "support/engine/SmallTmpfs.h"
#include "support/engine/TempDir.h"

namespace TestSupport {

// A data folder holding saved progress that can no longer be written, in one of the ways a
// player's can fail: a read-only file system, a full one (both a real small tmpfs, so root
// only), or a file standing where the folder should be (anyone).
class UnwritableDataFolder {
public:
    enum class Way { ReadOnly, Full, FileInTheWay };

    UnwritableDataFolder(Way way, const std::string& progress);

    // False (with SkipReason) when this way needs root and the test does not have it.
    bool Ready() const { return _ready; }
    std::string SkipReason() const;
    // The --data-dir to give the game.
    const std::filesystem::path& Folder() const { return _folder; }
    // What the system says when a write there fails.
    const std::string& Cause() const { return _cause; }
    // The file holding what was there before, and its text, which must stay as it was.
    const std::filesystem::path& OldFile() const { return _oldFile; }
    const std::string& OldText() const { return _oldText; }

private:
    TempDir _dir{"scrapdash-unwritable"};
    std::unique_ptr<SmallTmpfs> _tmpfs;
    bool _ready = false;
    std::filesystem::path _folder, _oldFile;
    std::string _cause, _oldText;
};

}  // namespace TestSupport
