#pragma once
#include "engine/Core/Component.h"

namespace Core::Managament {

// Debug hook: wipes the saved progress. Nothing in the game calls it; a debug button may.
class ExtensionModel : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ExtensionModel");

    // Empties the settings store. The shared Data in memory is left alone; the next Load
    // reads the defaults.
    void DeleteAllData();
};

}  // namespace Core::Managament
