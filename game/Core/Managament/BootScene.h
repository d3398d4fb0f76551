#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Core::Managament {

class Data;

// The boot scene's starter: keeps the shared nodes, reads the saved progress and asks for
// the scene of the level to play, all at its creation.
class BootScene : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("BootScene");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;

private:
    void KeepNodes();
    // The "level" launch argument (--level N) wins over the scene setting.
    void ApplyLevelArgument(Data& data);

    std::vector<Engine::Ref<Engine::Node>> _dontDestroyObjects;
    // Negative: the saved level.
    int _levelId = -1;
};

}  // namespace Core::Managament
