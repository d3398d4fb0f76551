#pragma once
#include <cstdint>

namespace Core::Notify {

// Message ids carried by MessageService. The numbers are stable: filters compare them
// (the screen controller takes everything below RUN).
enum class StateGame : int32_t {
    START_GAME = 0,
    STOP_GAME = 1,
    RUN = 2,
    DONE = 3,
    UNDONE = 4,
    PICKUP = 5,
    SELL = 6,
    DIE = 7,
};

}  // namespace Core::Notify
