/*
 * Keeps the latest insets as state shared by the whole process: Set stores them and raises a flag
 * when they differ, and TakeChange lowers that flag, so one change reaches one caller.
 */
#include "engine/Platform/SafeArea.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

namespace {
glm::ivec4 g_insets{0};
bool g_changed = false;
}  // namespace

glm::ivec4 SafeArea::Insets() {
    return g_insets;
}

void SafeArea::Set(const glm::ivec4& insets) {
    const glm::ivec4 kept = glm::max(insets, glm::ivec4(0));
    // Compared after clamping, so a first report of (-5, 0, 0, 0) equals the initial zeros and
    // raises no flag.
    if (kept == g_insets) return;
    g_insets = kept;
    g_changed = true;
}

bool SafeArea::TakeChange() {
    const bool changed = g_changed;
    g_changed = false;
    return changed;
}

}  // namespace Engine::Platform

#ifdef __EMSCRIPTEN__
// The page's call (app/web/shell.html) whenever the insets it measures change.
extern "C" EMSCRIPTEN_KEEPALIVE void scrapdash_safe_area(int top, int right, int bottom, int left) {
    Engine::Platform::SafeArea::Set({top, right, bottom, left});
}
#endif
