#pragma once
#include <vector>

#include "engine/Core/Component.h"

namespace Construct {

// The workshop is a bench, not a level: it offers its own kit of parts. At its creation,
// before any start step, the kit becomes the start list of the shared Data, which the
// construction screen fills its tray from. Nothing is saved; the next Data.Load (every
// level does one) brings the saved tray back.
class WorkshopKit : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("WorkshopKit");

    void Describe(Engine::Fields& f) override;
    void OnCreate() override;

private:
    std::vector<int> _items;
};

}  // namespace Construct
