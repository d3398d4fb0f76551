#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"
#include "support/engine/TempDir.h"

namespace TestSupport {

// A headless runtime over the real content folder (or another), with the game registered as
// the app registers it: what game and app tests run on. Engine tests use MakeEngineRuntime.
std::unique_ptr<Engine::Runtime> MakeRuntime(
    const std::filesystem::path& dataDir = {},
    const std::filesystem::path& contentDir = SourceContentDir(), uint64_t seed = 1);

}  // namespace TestSupport
