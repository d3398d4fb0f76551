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

}  // namespace Engine::Platform
