#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "engine/Core/EnumNames.h"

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

// The names scenarios and content use for the ids.
template <>
struct Engine::EnumNames<Core::Notify::StateGame> {
    static constexpr bool defined = true;
    using E = Core::Notify::StateGame;
    static constexpr std::array<std::pair<E, const char*>, 8> table{{{E::START_GAME, "START_GAME"},
                                                                     {E::STOP_GAME, "STOP_GAME"},
                                                                     {E::RUN, "RUN"},
                                                                     {E::DONE, "DONE"},
                                                                     {E::UNDONE, "UNDONE"},
                                                                     {E::PICKUP, "PICKUP"},
                                                                     {E::SELL, "SELL"},
                                                                     {E::DIE, "DIE"}}};
};
