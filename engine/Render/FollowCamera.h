#pragma once
#include <glm/glm.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"

namespace Engine {
class DrawnPoses;
}

namespace Engine::Render {

// Keeps its node at the follow target plus an offset (in world axes), easing towards it, and
// turns the node to face the look-at target. Moves in the late update, after the frame's
// game code has moved the targets. Scene fields: "followTarget", "lookAtTarget" (nodes),
// "offset" [x,y,z], "lookOffset" [x,y,z] (added to the look-at target's position),
// "smoothTime" (seconds to close about two thirds of the gap; 0 snaps).
// A new follow target is jumped to at once rather than swept to. The drawing has a follower
// of its own (DrawnPose), which follows the target as drawn at each drawn moment, so the view
// moves as smoothly as the target at any number of draws a second; the node stays the game's.
class FollowCamera : public Component {
public:
    SCRAPDASH_TYPE_NAME("FollowCamera");

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    Node* FollowTarget() const { return _followTarget.Get(); }
    void SetFollowTarget(Node* target);
    Node* LookAtTarget() const { return _lookAtTarget.Get(); }
    void SetLookAtTarget(Node* target);
    const glm::vec3& Offset() const { return _offset; }
    void SetOffset(const glm::vec3& offset) { _offset = offset; }
    float SmoothTime() const { return _smoothTime; }
    void SetSmoothTime(float seconds) { _smoothTime = seconds; }

    // One step of following, for a frame of `seconds` (called from the late update).
    void Follow(float seconds);
    // Where the camera is drawn at game time `moment`; look-only.
    void DrawnPose(const DrawnPoses& drawn, double moment, glm::vec3& position,
                   glm::quat& rotation);

private:
    Ref<Node> _followTarget;
    Ref<Node> _lookAtTarget;
    glm::vec3 _offset{10.0f, 3.0f, 0.0f};
    glm::vec3 _lookOffset{0.0f};
    float _smoothTime = 0.15f;
    Ref<Node> _lastFollowed;
    // The drawing's follower: where it is and at which moment it was drawn.
    glm::vec3 _drawnPosition{0.0f};
    double _drawnAt = 0.0;
    bool _drawnJump = true;
};

}  // namespace Engine::Render
