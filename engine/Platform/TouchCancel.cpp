#include "engine/Platform/TouchCancel.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

namespace {
std::vector<long long>& Reported() {
    static std::vector<long long> fingers;
    return fingers;
}
}  // namespace

void TouchCancel::Report(long long finger) {
    Reported().push_back(finger);
}

std::vector<long long> TouchCancel::Take() {
    return std::exchange(Reported(), {});
}

}  // namespace Engine::Platform

#ifdef __EMSCRIPTEN__
// The page's call (app/web/pre.js) for each finger of a touchcancel.
extern "C" EMSCRIPTEN_KEEPALIVE void scrapdash_touch_cancel(int finger) {
    Engine::Platform::TouchCancel::Report(finger);
}
#endif
