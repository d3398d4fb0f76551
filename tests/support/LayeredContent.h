#pragma once
#include <filesystem>

#include "support/engine/TempDir.h"

namespace TestSupport {

// The shipped content with a fixture folder laid over it, in a temporary folder: course
// pieces tried before any level holds them, while content/ (and so the replays' content
// hash) stays as it is. The runtime reads the folder: keep this alive as long as it runs.
class LayeredContent {
public:
    explicit LayeredContent(const std::filesystem::path& fixture);

    const std::filesystem::path& Path() const { return _dir.Path(); }

private:
    TempDir _dir;
};

}  // namespace TestSupport
