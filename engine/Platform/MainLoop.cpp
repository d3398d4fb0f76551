#include "engine/Platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine::Platform {

#ifdef __EMSCRIPTEN__
namespace {
void WebFrame(void* frame) {
    if (!(*static_cast<const std::function<bool()>*>(frame))()) emscripten_cancel_main_loop();
}
}  // namespace

void MainLoop::Run(const std::function<bool()>& frame) {
    // 0: the browser's own refresh (requestAnimationFrame); 1: the caller's stack is not
    // unwound, so `frame` and what it refers to stay valid.
    emscripten_set_main_loop_arg(WebFrame, const_cast<std::function<bool()>*>(&frame), 0, 1);
}
#else
void MainLoop::Run(const std::function<bool()>& frame) {
    while (frame()) {
    }
}
#endif

}  // namespace Engine::Platform
