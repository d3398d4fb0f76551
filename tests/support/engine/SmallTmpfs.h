#pragma once
#include <cstddef>
#include <filesystem>

namespace TestSupport {

// A tmpfs of a few KiB on a fresh folder, to make a data folder read-only or full for real.
// Mounting needs root: without it Mounted() is false and the test skips.
class SmallTmpfs {
public:
    explicit SmallTmpfs(size_t kib = 64);
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return _mounted; }
    const std::filesystem::path& Path() const { return _path; }
    bool MakeReadOnly();
    // Writes a filler file until the file system refuses another byte.
    void Fill();

private:
    std::filesystem::path _path;
    bool _mounted = false;
};

}  // namespace TestSupport
