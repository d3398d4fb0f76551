/*
 * Makes the runtime for game tests from the options shared with the engine tests, then lets
 * App::RegisterGame set it up, so tests and app share one registration path.
 */
#include "support/TestRuntime.h"

#include "app/GameRegistration.h"
#include "support/engine/EngineRuntime.h"

namespace TestSupport {

std::unique_ptr<Engine::Runtime> MakeRuntime(const std::filesystem::path& dataDir,
                                             const std::filesystem::path& contentDir,
                                             uint64_t seed) {
    auto runtime = std::make_unique<Engine::Runtime>(TestRuntimeOptions(dataDir, contentDir, seed));
    App::RegisterGame(*runtime);
    return runtime;
}

}  // namespace TestSupport
