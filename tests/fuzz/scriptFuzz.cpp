// A scenario script: loading checks every line and bound; a loaded script then plays a few
// frames over a small UI scene. Nothing in it may crash or exhaust the machine.
#include <cstdint>
#include <sstream>
#include <string>

#include "app/GameRegistration.h"
#include "app/GameScriptCommands.h"
#include "app/ScriptRunner.h"
#include "engine/Core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App::ScriptRunner script;
    App::AddGameScriptCommands(script);
    std::ostringstream out, err;
    script.SetStreams(out, err);
    std::string error;
    if (!script.LoadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error))
        return 0;
    Engine::RuntimeOptions options;
    options.contentDir = SCRAPDASH_FIXTURES_DIR "/UI";
    Engine::Runtime runtime(options);
    App::RegisterGame(runtime);
    if (!runtime.Scenes().LoadNow(0)) return 0;
    for (int frame = 0; frame < 8 && !script.Finished(); ++frame) {
        script.BeforeFrame(runtime, nullptr);
        runtime.Step(1.0f / 60.0f);
    }
    return 0;
}
