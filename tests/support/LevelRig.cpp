/*
 * Drives a loaded level by queuing pointer events and stepping the runtime in fixed sixtieths of a
 * second. Each press, move and release is followed by one frame, so they reach the game in
 * separate frames. Start() and Construct() throw when their node is not found, which stops the
 * test there.
 */
#include "support/LevelRig.h"

#include <stdexcept>

#include "Car/CarMove.h"
#include "Core/Managament/DataController.h"
#include "engine/Input/Pointer.h"
#include "engine/UI/Layout.h"
#include "support/TestRuntime.h"

namespace TestSupport {

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

LevelRig::LevelRig(const std::filesystem::path& dataDir, int levelIndex,
                   const std::filesystem::path& contentDir) {
    // An empty contentDir falls back to MakeRuntime's default, the shipped folder.
    runtime = contentDir.empty() ? MakeRuntime(dataDir) : MakeRuntime(dataDir, contentDir);
    _data = Core::Managament::DataController(*runtime).GetData();
    runtime->Scenes().LoadNow(levelIndex);
    player = _data->LevelManager().Player.Value().Get();
    Frames(1);
}

void LevelRig::Start() {
    Engine::Node* start = runtime->Scenes().Find("Canvas/Main/StartButton");
    if (!start) throw std::runtime_error("no start button");
    Tap(*start);
    Seconds(0.6);
}

void LevelRig::Frames(int count) {
    for (int i = 0; i < count; ++i) runtime->Step(kFrame);
}

void LevelRig::Seconds(double seconds) {
    // Truncates, then adds one: 0.6 s is just under 36 frames of the float kFrame, so 35 + 1 = 36
    // frames run.
    Frames(static_cast<int>(seconds / kFrame) + 1);
}

Engine::Node& LevelRig::Construct(const std::string& path) const {
    Engine::Node* node = runtime->Scenes().Find("Player/Canvas/Construct/" + path);
    if (!node) throw std::runtime_error("no node Player/Canvas/Construct/" + path);
    return *node;
}

glm::vec2 LevelRig::Center(const Engine::Node& node) const {
    Engine::UI::Layout::Update(*runtime);
    return Engine::UI::Layout::ScreenCenter(node);
}

void LevelRig::Drag(const Engine::Node& from, const Engine::Node& to, int steps) {
    // Both centres are taken before the press, so `to` does not follow a node that moves during
    // the drag.
    Drag(Center(from), Center(to), steps);
}

void LevelRig::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    auto* pointer = runtime->GetSystem<Engine::Input::Pointer>();
    pointer->QueuePress(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 8 steps the moves land at 1/8, 2/8 and so on, the last exactly on `to`.
        pointer->QueueMove(from +
                           (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    pointer->QueueRelease(to);
    Frames(1);
}

void LevelRig::Tap(const Engine::Node& node) {
    auto* pointer = runtime->GetSystem<Engine::Input::Pointer>();
    const glm::vec2 at = Center(node);
    pointer->QueuePress(at);
    Frames(1);
    pointer->QueueRelease(at);
    Frames(1);
}

float LevelRig::Speed() const {
    // A missing player, car or CarMove also reads as 0.
    auto* car = player ? player->carTransform.Get() : nullptr;
    auto* move = car ? car->GetComponent<Car::CarMove>() : nullptr;
    return move ? move->Speed() : 0.0f;
}

}  // namespace TestSupport
