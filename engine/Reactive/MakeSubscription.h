#pragma once
#include <functional>

#include "engine/Reactive/Subscription.h"

namespace Engine::Reactive {

// A subscription whose end runs `onEnd`, once: how a stream hands out what it subscribed.
Subscription MakeSubscription(std::function<void()> onEnd);

}  // namespace Engine::Reactive
