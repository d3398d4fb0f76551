// Built by the lifetime tests, never linked. A handler that runs a component's code must
// name the owner that ends it; each unowned case below must fail to build with the project's
// own flags, and the owned twin (no case defined) must build.
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Runtime.h"

namespace Probes {

class FrameCounter : public Engine::Component {
public:
    void OnStart() override {
#if defined(SCRAPDASH_PROBE_HANDLE_DROPPED)
        GetRuntime().EveryFrame().Subscribe([this](const int64_t&) { ++_frames; });
#elif defined(SCRAPDASH_PROBE_HANDLE_SHARED)
        Engine::Reactive::Subscription kept =
            GetRuntime().EveryFrame().Subscribe([this](const int64_t&) { ++_frames; });
        (void)kept;
#elif defined(SCRAPDASH_PROBE_OWNER_BORROWED)
        GetRuntime().EveryFrame().Subscribe(Engine::Reactive::SubscriptionOwner::OuterStream(),
                                            [this](const int64_t&) { ++_frames; });
#elif defined(SCRAPDASH_PROBE_BAG_REACHED)
        // The component's own bag belongs to the owner machinery.
        Subscriptions().Add(Engine::Reactive::Subscription::Ended());
#else
        GetRuntime().EveryFrame().Subscribe(*this, [this](const int64_t&) { ++_frames; });
#endif
    }
    int Frames() const {
        return _frames;
    }

private:
    int _frames = 0;
};

}  // namespace Probes
