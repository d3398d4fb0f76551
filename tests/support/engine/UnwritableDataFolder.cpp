/*
 * Puts the old progress in place first, then makes later writes fail, through a path that runs
 * below a regular file or a tmpfs made read-only or filled.
 */
#include "support/engine/UnwritableDataFolder.h"

#include <fstream>

namespace TestSupport {

namespace {

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes when this statement ends, so the text is flushed before the
    // mount changes.
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

UnwritableDataFolder::UnwritableDataFolder(Way way, const std::string& progress)
    : _oldText(progress) {
    if (way == Way::FileInTheWay) {
        _oldFile = _dir / "ScrapDash";
        WriteFile(_oldFile, progress);
        _folder = _oldFile / "data";
        _cause = "Not a directory";
        _ready = true;
        return;
    }
    _tmpfs = std::make_unique<SmallTmpfs>(64);
    // _ready stays false and the paths and cause stay empty.
    if (!_tmpfs->Mounted()) return;
    _folder = _tmpfs->Path();
    _oldFile = _folder / "settings.json";
    // Both files must be written before MakeReadOnly() or Fill(), which would block them.
    WriteFile(_oldFile, progress);
    WriteFile(_folder / "settings.backup.json", progress);
    if (way == Way::ReadOnly) {
        _cause = "Read-only file system";
        _ready = _tmpfs->MakeReadOnly();
    } else {
        _cause = "No space left on device";
        _tmpfs->Fill();
        _ready = true;
    }
}

std::string UnwritableDataFolder::SkipReason() const {
    return "needs root to mount a small tmpfs (CI runs as root)";
}

}  // namespace TestSupport
