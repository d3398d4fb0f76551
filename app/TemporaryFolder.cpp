/*
 * Makes a uniquely named folder with mkdtemp and deletes it with the object.
 */
#include "app/TemporaryFolder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace App {

TemporaryFolder::~TemporaryFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
}

bool TemporaryFolder::Make() {
    std::error_code ec;
    std::string pattern =
        (std::filesystem::temp_directory_path(ec) / "scrapdash-replay-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) return false;
    // Set only once the folder exists; mkdtemp has replaced the X's in place.
    _path = pattern;
    return true;
}

}  // namespace App
