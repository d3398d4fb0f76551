#pragma once
#include "engine/Core/Component.h"

// Marks an enemy's trigger volume in a level; it has no behaviour of its own.
class EnemyTrigger : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("EnemyTrigger");

    void OnStart() override {}
    void OnFrame() override {}
};
