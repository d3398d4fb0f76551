#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file writes that a crash, a full disk or a leftover cannot tear: the bytes go to a
// fresh temporary beside the file (a unique name, so nothing left in the way can block it),
// are synced, renamed over the file, and the folder is synced. A failure leaves the old file
// as it was and no temporary behind, and names its cause ("No space left on device").
class AtomicFile {
public:
    // A symbolic link is written through: its target is replaced, in the target's own
    // folder, and the link stays a link (a link to something that is not a regular file, such
    // as /dev/zero, is replaced itself).
    static bool Write(const std::filesystem::path& file, std::string_view bytes,
                      std::string& error);

    // For a target that exists and is not a regular file (/dev/full, a pipe): the bytes are
    // written into it as they are (there is no file to replace), every write checked.
    static bool WriteInPlace(const std::filesystem::path& file, std::string_view bytes,
                             std::string& error);

    // Whether a file can be made in the folder (made first if it is missing); `error` names
    // the cause when not. Leaves nothing behind.
    static bool CheckFolder(const std::filesystem::path& folder, std::string& error);

    // Where a write to `file` lands: the end of its chain of links when that is a regular file
    // or missing, else the file itself.
    static std::filesystem::path Target(const std::filesystem::path& file);

    // Whether `name` is a temporary of a write to a file named `fileName` that was cut short.
    static bool IsLeftover(const std::string& name, const std::string& fileName);
};

}  // namespace Engine
