#pragma once
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "Core/Managament/Data.h"
#include "New/Player/Player.h"
#include "engine/Core/Runtime.h"

namespace TestSupport {

// The shipped first level, headless, with its player vehicle: Start() taps START and waits
// until the vehicle has filled its tray and grid. Drags go through the pointer and
// the UI event system, as a finger's would. Another content folder (LayeredContent) may
// stand in for the shipped one.
class LevelRig {
public:
    explicit LevelRig(const std::filesystem::path& dataDir = {}, int level = 1,
                      const std::filesystem::path& contentDir = {});

    void Start();
    void Frames(int count);
    void Seconds(double seconds);
    // Presses on `from`'s centre, moves to `to`'s in even steps (a frame each), releases.
    void Drag(const Engine::Node& from, const Engine::Node& to, int steps = 8);
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 8);
    void Tap(const Engine::Node& node);

    // A node of the construction canvas: "Grid/Cell_3_3", "Tray/Viewport/Content".
    Engine::Node& Construct(const std::string& path) const;
    Engine::Node& TrayContent() const { return Construct("Tray/Viewport/Content"); }
    glm::vec2 Center(const Engine::Node& node) const;

    Core::Managament::Data& data() const { return *_data; }
    Core::Managament::LevelManager& level() const { return _data->LevelManager(); }
    float Speed() const;

    std::unique_ptr<Engine::Runtime> runtime;
    New::Player::Player* player = nullptr;

private:
    Core::Managament::Data* _data = nullptr;
};

}  // namespace TestSupport
