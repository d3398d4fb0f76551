#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Ref.h"

namespace Engine::Physics {
class RigidBody;
}
namespace Engine::Render {
class FollowCamera;
}

namespace Core::Managament {

class Data;

// In every level scene: clones the player vehicle, points the follow camera at the car,
// records the vehicle and its start in LevelManager, keeps it hidden until START_GAME, and
// caps the frame rate. When the car falls the camera stays at the edge and watches it.
//
// The vehicle is cloned and initialised in the creation hook. The engine runs the creation
// hooks of a whole scene while it loads it (SceneManager::LoadNow brings every root to life
// at the end of a frame), and the first start step of any of them only at the top of the
// next frame (Runtime::Step, RunStartSteps). Obstacles, enemies and pickups enter themselves
// in LevelManager at their start steps, so they always find the new vehicle and an obstacle
// registry that its Data.Load has already emptied, wherever the manager stands in the scene.
class GameManager : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("GameManager");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    Engine::Node* PlayerObject() const { return _playerObj.Get(); }

private:
    void InitPlayer();
    void Init();

    Engine::Ref<Engine::NodeTemplate> _player;
    Engine::Ref<Engine::Render::FollowCamera> _cam;
    int _fps = 30;
    Engine::Ref<Engine::Node> _playerObj;
    // The car the camera follows: a car that drops well below the road (into a gap) is
    // watched from the edge, not followed into the void.
    Engine::Ref<Engine::Node> _car;
    Engine::Ref<Engine::Physics::RigidBody> _carBody;
    // Every course's road has its top at y 0; the car's middle rests above it.
    static constexpr float kRoadTop = 0.0f;
    Data* _data = nullptr;
};

}  // namespace Core::Managament
