/*
 * Reads a whole file into a string while refusing whatever is not a regular file or is longer than
 * the caller's limit. The path is checked by stat, opened, then checked again through the
 * descriptor, and the bytes are counted once more as they arrive. Each refusal fills the error
 * text and returns false, leaving the caller's text as it was.
 */
#include "engine/Core/ReadRegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a regular file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
    if (S_ISSOCK(mode)) return "is a socket, not a regular file";
    return "is not a regular file";
}

std::string OpenProblem(int error) {
    if (error == ENOENT) return "does not exist";
    return std::string("cannot be opened: ") + std::strerror(error);
}

std::string TooLarge(size_t maxBytes) {
    return "is larger than " + ByteLimitText(maxBytes);
}

// Closes the file on each way out of ReadRegularFile. Copying is ruled out because two owners
// would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }

private:
    int _fd;
};

}  // namespace

std::string ByteLimitText(size_t bytes) {
    // A unit is used only when it divides the size exactly: 1048576 gives "1 MiB", 2048 gives "2
    // KiB", and 1536 stays "1536 bytes".
    if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool ReadRegularFile(const std::filesystem::path& file, size_t maxBytes, std::string& text,
                     std::string& error) {
    if (file.empty()) {
        error = "is an empty path";
        return false;
    }
    // Looked at before opening: opening a device or a FIFO may block or act on its own.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        error = OpenProblem(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = KindOf(st.st_mode);
        return false;
    }
    // O_NONBLOCK: the path may have been swapped for a FIFO since; the open must not wait.
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        error = OpenProblem(errno);
        return false;
    }
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = KindOf(st.st_mode);
        return false;
    }
    if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = TooLarge(maxBytes);
        return false;
    }
    // The size is a hint only (a file may grow while it is read): the bound holds anyway.
    std::string out(static_cast<size_t>(st.st_size), '\0');
    size_t used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() > maxBytes) {
                error = TooLarge(maxBytes);
                return false;
            }
            // The buffer may reach one byte past the limit, so that a file that grew too long
            // shows itself by filling that byte. With a limit of 5000 and a 100 byte file, the
            // full buffer grows to 4096, the next read returns 0, and the text is cut back to 100.
            out.resize(std::min(maxBytes + 1, std::max<size_t>(out.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd.Get(), out.data() + used, out.size() - used);
        // A signal broke in before any byte arrived, so the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) {
        error = TooLarge(maxBytes);
        return false;
    }
    out.resize(used);
    text = std::move(out);
    return true;
}

}  // namespace Engine
