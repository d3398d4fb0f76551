/*
 * Mounts a size-limited tmpfs on a randomly named temporary folder, and unmounts and deletes it at
 * the end.
 */
#include "support/engine/SmallTmpfs.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <random>
#include <string>

namespace TestSupport {

SmallTmpfs::SmallTmpfs(size_t kib) {
    std::random_device rd;
    _path = std::filesystem::temp_directory_path() /
            ("scrapdash-tmpfs-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(_path);
    const std::string options = "size=" + std::to_string(kib) + "k,mode=0755";
    // Without root the mount is not even tried, and the folder stays an ordinary one.
    _mounted = ::geteuid() == 0 &&
               ::mount("tmpfs", _path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

SmallTmpfs::~SmallTmpfs() {
    // Unmount before deleting, so remove_all meets a plain folder; MNT_DETACH works even while
    // files are open.
    if (_mounted) ::umount2(_path.c_str(), MNT_DETACH);
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

bool SmallTmpfs::MakeReadOnly() {
    return _mounted &&
           ::mount(nullptr, _path.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Call only when Mounted() is true, so that the size limit applies. Whole blocks go first, then
// single bytes use up the remainder.
void SmallTmpfs::Fill() {
    const int fd =
        ::open((_path / "filler").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const char block[512] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    // The last page may take a few bytes more.
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

}  // namespace TestSupport
