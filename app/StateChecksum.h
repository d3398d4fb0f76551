#pragma once
#include <cstdint>

#include "engine/Reactive/ScopedSubscription.h"

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace App {

class Hash64;

// The state a replay is checked against: game time, the level and the coins, every game
// message published so far (in order, with its sender's name), and the name, position and
// rotation (bit for bit) of every active node of the kept and the active scene. Nodes on a
// canvas give their name alone: their positions are screen pixels, which follow the window's
// size and not the game, and a replay must check the same at any size. A node marked
// `Core::VisualOnly` is passed over with its subtree.
class StateChecksum {
public:
    // Listens to the game messages from now on: make it before the first frame.
    explicit StateChecksum(Engine::Runtime& runtime);
    uint64_t Compute() const;

private:
    static void AddTree(Hash64& hash, const Engine::Node& root);

    Engine::Runtime& _runtime;
    uint64_t _messages = 0;
    uint64_t _messageCount = 0;
    Engine::Reactive::ScopedSubscription _listening;
};

}  // namespace App
