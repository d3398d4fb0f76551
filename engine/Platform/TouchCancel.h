#pragma once
#include <vector>

namespace Engine::Platform {

// Touches the browser took back (touchcancel). The page keeps SDL from taking one for a lift
// where the finger was and reports it here; the window's event pump takes the ids of those
// fingers and ends their drags as releases outside every target.
class TouchCancel {
public:
    static void Report(long long finger);
    // The fingers reported since the last call, oldest first.
    static std::vector<long long> Take();
};

}  // namespace Engine::Platform
