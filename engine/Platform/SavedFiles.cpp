#include "engine/Platform/SavedFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

void SavedFiles::Commit() {
#ifdef __EMSCRIPTEN__
    // The page's scrapdashPersist (app/web/pre.js) syncs IDBFS; a page without it keeps the
    // files in memory only.
    EM_ASM({
        if (Module["scrapdashPersist"]) Module["scrapdashPersist"]();
    });
#endif
}

bool SavedFiles::WrittenBackLater() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

bool SavedFiles::Settled() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT(
               { return Module["scrapdashSaving"] && Module["scrapdashSaving"]() ? 0 : 1; }) != 0;
#else
    return true;
#endif
}

}  // namespace Engine::Platform
