// A scene file: read through the bounded reader and built (a trial build, no hooks run)
// with every engine and game component type registered. A broken file is a content
// error, never a crash.
#include <cstdint>
#include <memory>
#include <string>

#include "app/GameRegistration.h"
#include "engine/Core/JsonReader.h"
#include "engine/Core/Runtime.h"
#include "engine/Core/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Engine::Runtime* runtime = [] {
        Engine::RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;  // templates and sprites a scene may name
        auto* r = new Engine::Runtime(options);
        App::RegisterGame(*r);
        return r;
    }();
    Engine::Json j;
    std::string problem;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!Engine::JsonReader::Parse(text, j, problem) || !j.is_object() || !j.contains("nodes"))
        return 0;
    try {
        Engine::SceneBuilder builder(*runtime, "fuzz.json", false);
        auto roots = builder.BuildList(j["nodes"]);
        builder.Finish();
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
