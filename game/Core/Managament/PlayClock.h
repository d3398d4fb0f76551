#pragma once
#include "engine/Core/Component.h"

namespace Core::Managament {

class Data;

// Counts the game time spent in a level into the shared play time (Data::PlayTime): frame
// lengths, so a paused game or a window away adds nothing, and no wall clock is read.
class PlayClock : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("PlayClock");

    void Describe(Engine::Fields&) override {}
    void OnStart() override;
    void OnFrame() override;

private:
    Data* _data = nullptr;
};

}  // namespace Core::Managament
