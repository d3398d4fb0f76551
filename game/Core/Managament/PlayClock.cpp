/*
 * Looks up the shared Data once at start and adds each frame's deltaTime to it; without Data
 * nothing is counted.
 */
#include "Core/Managament/PlayClock.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "engine/Core/Runtime.h"

namespace Core::Managament {

void PlayClock::OnStart() {
    _data = DataController(GetRuntime()).GetData();
}

void PlayClock::OnFrame() {
    if (_data) _data->AddPlayTime(GetRuntime().GetTime().deltaTime);
}

}  // namespace Core::Managament
