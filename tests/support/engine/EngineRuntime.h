#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/Core/Runtime.h"
#include "support/engine/TempDir.h"

namespace TestSupport {

// The real content folder, content/ of the source tree. Its path is spelled out in the .cpp
// only, so the compiled tests that include this header do not change with the clone's folder
// (and another clone hits the compiler cache).
const std::filesystem::path& SourceContentDir();
// tests/fixtures/, the same way.
const std::filesystem::path& FixturesDir();

// A headless runtime over the real content folder (or another) with the engine's modules
// and the content's build list, and nothing of the game: what engine tests run on.
std::unique_ptr<Engine::Runtime> MakeEngineRuntime(
    const std::filesystem::path& dataDir = {},
    const std::filesystem::path& contentDir = SourceContentDir(), uint64_t seed = 1);

// The options both test runtimes start from.
Engine::RuntimeOptions TestRuntimeOptions(const std::filesystem::path& dataDir,
                                          const std::filesystem::path& contentDir, uint64_t seed);

}  // namespace TestSupport
