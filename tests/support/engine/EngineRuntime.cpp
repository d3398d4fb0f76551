/*
 * Supplies the folders, options and engine-only runtime that tests start from. Both folder paths
 * come from macros set by the build.
 */
#include "support/engine/EngineRuntime.h"

#include "engine/Core/BuildList.h"
#include "engine/EngineRegistration.h"

namespace TestSupport {

const std::filesystem::path& SourceContentDir() {
    // A function-local static is built on first use and lives until the program ends, so callers
    // may keep the reference.
    static const std::filesystem::path dir = SCRAPDASH_CONTENT_DIR;
    return dir;
}

const std::filesystem::path& FixturesDir() {
    static const std::filesystem::path dir = SCRAPDASH_FIXTURES_DIR;
    return dir;
}

// Shared by both runtime makers, so an option set here reaches engine and game tests alike.
Engine::RuntimeOptions TestRuntimeOptions(const std::filesystem::path& dataDir,
                                          const std::filesystem::path& contentDir, uint64_t seed) {
    Engine::RuntimeOptions options;
    options.contentDir = contentDir;
    options.dataDir = dataDir;
    options.seed = seed;
    return options;
}

std::unique_ptr<Engine::Runtime> MakeEngineRuntime(const std::filesystem::path& dataDir,
                                                   const std::filesystem::path& contentDir,
                                                   uint64_t seed) {
    auto runtime = std::make_unique<Engine::Runtime>(TestRuntimeOptions(dataDir, contentDir, seed));
    Engine::RegisterModules(*runtime);
    Engine::BuildList::Load(*runtime);
    return runtime;
}

}  // namespace TestSupport
