#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/Core/Runtime.h"
#include "support/engine/TempDir.h"

namespace TestSupport {

// A headless runtime over the real content folder (or another) with the engine's modules
// and the content's build list, and nothing of the game: what engine tests run on.
std::unique_ptr<Engine::Runtime> MakeEngineRuntime(
    const std::filesystem::path& dataDir = {},
    const std::filesystem::path& contentDir = SCRAPDASH_CONTENT_DIR, uint64_t seed = 1);

// The options both test runtimes start from.
Engine::RuntimeOptions TestRuntimeOptions(const std::filesystem::path& dataDir,
                                          const std::filesystem::path& contentDir, uint64_t seed);

}  // namespace TestSupport
