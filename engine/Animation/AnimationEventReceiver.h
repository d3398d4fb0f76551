#pragma once
#include <string>

namespace Engine::Animation {

// Implemented by components that answer animation events. When a clip of an
// AnimationStateMachine reaches an event, every component on the machine's node that
// implements this hears its name, in component order:
//   class EnemyAnimation : public Component, public Animation::AnimationEventReceiver {
//       void OnAnimationEvent(const std::string& name) override { if (name == "Hit") Hit(); }
//   };
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& name) = 0;
};

}  // namespace Engine::Animation
