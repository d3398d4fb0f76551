#include "engine/Core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string Cause(int error) {
    return std::strerror(error);
}

bool WriteAll(int fd, std::string_view bytes, std::string& error) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Cause(n < 0 ? errno : EIO);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// close() reports what a delayed write found (NFS, a full quota): it is checked too.
bool Close(int fd, std::string& error) {
    if (::close(fd) != 0 && errno != EINTR) {
        error = Cause(errno);
        return false;
    }
    return true;
}

// A unique temporary beside `file`: "settings.json.tmp-Ab12Cd".
int MakeTemporary(const fs::path& file, fs::path& temp, std::string& error) {
    std::string pattern = file.string() + ".tmp-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Cause(errno);
        return -1;
    }
    temp = name.data();
    return fd;
}

void SyncFolder(const fs::path& folder) {
    // Some file systems refuse to sync a folder; the rename itself has been made already.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path AtomicFile::Target(const fs::path& file) {
    fs::path at = file;
    std::error_code ec;
    // A loop of links stops here and is caught below.
    for (int hops = 0; hops < 40 && fs::is_symlink(at, ec); ++hops) {
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) break;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    // A link to a device or a FIFO (/dev/zero) is replaced itself: renaming over what it
    // points to would replace the device.
    std::error_code endError;
    const fs::file_status end = fs::status(at, endError);
    if (fs::exists(end) && !fs::is_regular_file(end)) return file;
    // A loop, or a target that cannot be looked at: the link in our folder is replaced.
    if (endError && end.type() != fs::file_type::not_found) return file;
    return at;
}

bool AtomicFile::IsLeftover(const std::string& name, const std::string& fileName) {
    const std::string stem = fileName + ".tmp";
    return name == stem || name.rfind(stem + "-", 0) == 0;
}

bool AtomicFile::Write(const fs::path& file, std::string_view bytes, std::string& error) {
    const fs::path target = Target(file);
    fs::path temp;
    const int fd = MakeTemporary(target, temp, error);
    if (fd < 0) return false;
    // The new file keeps the old one's permissions (mkstemp makes it private).
    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::string cause;
    bool ok = ::fchmod(fd, mode) == 0 || (cause = Cause(errno), false);
    ok = ok && WriteAll(fd, bytes, cause);
    ok = ok && (::fsync(fd) == 0 || (cause = Cause(errno), false));
    std::string closeCause;
    if (!Close(fd, closeCause) && ok) ok = false, cause = closeCause;
    ok = ok && (::rename(temp.c_str(), target.c_str()) == 0 || (cause = Cause(errno), false));
    if (!ok) {
        error = cause;
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

bool AtomicFile::WriteInPlace(const fs::path& file, std::string_view bytes, std::string& error) {
    // Not blocking in open: a FIFO nobody reads refuses at once instead of waiting for ever.
    const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno == ENXIO ? std::string("nothing reads from it") : Cause(errno);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const bool written = WriteAll(fd, bytes, error);
    return Close(fd, error) && written;
}

bool AtomicFile::CheckFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    if (!fs::is_directory(folder, ec)) {
        error = Cause(ENOTDIR);
        return false;
    }
    // A few bytes really written: a full disk still lets an empty file be made.
    fs::path temp;
    const int fd = MakeTemporary(folder / ".write-check", temp, error);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, "check\n", error);
    const bool closed = Close(fd, error);
    ::unlink(temp.c_str());
    return written && closed;
}

}  // namespace Engine
