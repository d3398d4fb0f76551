/*
 * Builds a temporary content folder from two copies, the shipped one first.
 */
#include "support/LayeredContent.h"

#include "support/engine/EngineRuntime.h"

namespace TestSupport {

LayeredContent::LayeredContent(const std::filesystem::path& fixture) : _dir("content") {
    namespace fs = std::filesystem;
    fs::copy(SourceContentDir(), _dir.Path(), fs::copy_options::recursive);
    // Copied second, so a fixture file replaces the shipped one at the same path.
    fs::copy(fixture, _dir.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

}  // namespace TestSupport
