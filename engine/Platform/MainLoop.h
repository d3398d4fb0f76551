#pragma once
#include <functional>

namespace Engine::Platform {

// The shape of the frame loop, which differs by platform: on the desktop a loop that calls
// `frame` until it returns false; in the browser, which must get control back after every
// frame, `frame` is called once per animation frame and Run never returns (the caller's
// stack, and so everything it made, stays as it is for the frames to come).
class MainLoop {
public:
    static void Run(const std::function<bool()>& frame);
};

}  // namespace Engine::Platform
