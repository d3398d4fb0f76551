/*
 * Eases a node after its follow target and turns it to the look-at target, twice over: Follow
 * moves the node for the game, while DrawnPose keeps a separate position for the picture and never
 * writes to the node. The two meet in _drawnJump, which Follow raises on a jump and DrawnPose
 * clears once it has restarted from the node. Both settle the position before the turn, because
 * the direction to look in is measured from the new position.
 */
#include "engine/Render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/DrawnPoses.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderScene.h"

namespace Engine::Render {

namespace {
// The rotation that turns +z towards `forward`, keeping +y as near to `up` as it can.
glm::quat LookRotation(const glm::vec3& forward, glm::vec3 up) {
    const glm::vec3 f = glm::normalize(forward);
    // Within about 2.6 degrees of `up` the cross product below shrinks towards zero and has no
    // usable direction, so +z stands in.
    if (std::abs(glm::dot(f, up)) > 0.999f) up = glm::vec3(0, 0, 1);
    const glm::vec3 r = glm::normalize(glm::cross(up, f));
    return glm::quat_cast(glm::mat3(r, glm::cross(f, r), f));
}
}  // namespace

void FollowCamera::Describe(Fields& f) {
    f("followTarget", _followTarget)("lookAtTarget", _lookAtTarget)("offset", _offset)(
        "lookOffset", _lookOffset)("smoothTime", _smoothTime);
}

void FollowCamera::SetFollowTarget(Node* target) {
    _followTarget = target;
}

void FollowCamera::SetLookAtTarget(Node* target) {
    _lookAtTarget = target;
}

void FollowCamera::OnEnable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Add(this);
}
void FollowCamera::OnDisable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Remove(this);
}

void FollowCamera::Follow(float seconds) {
    Node& self = GetNode();
    if (Node* target = _followTarget.Get()) {
        const glm::vec3 goal = target->Position() + _offset;
        // A smooth time of 0 or less counts as a jump, which also keeps it out of the division
        // below.
        const bool jump = !(_lastFollowed == target) || _smoothTime <= 0.0f;
        _drawnJump = _drawnJump || jump;
        // With smoothTime 0.15, a step of 0.15 s closes 1 - e^-1 = 0.63 of the gap, and two steps
        // of 0.075 s towards a still goal close the same.
        const float k = jump ? 1.0f : 1.0f - std::exp(-std::max(seconds, 0.0f) / _smoothTime);
        self.SetPosition(glm::mix(self.Position(), goal, k));
        _lastFollowed = target;
    }
    if (Node* look = _lookAtTarget.Get()) {
        const glm::vec3 towards = look->Position() + _lookOffset - self.Position();
        if (glm::dot(towards, towards) > 1e-10f)
            self.SetRotation(LookRotation(towards, glm::vec3(0, 1, 0)));
    }
}

void FollowCamera::DrawnPose(const DrawnPoses& drawn, double moment, glm::vec3& position,
                             glm::quat& rotation) {
    Node& self = GetNode();
    position = self.Position();
    rotation = self.Rotation();
    Node* target = _followTarget.Get();
    if (!target) {
        _drawnJump = true;
        return;
    }
    auto drawnAt = [&drawn](const Node& node) {
        const glm::vec3 at = node.Position();
        const glm::mat4* correction = drawn.For(node);
        return correction ? glm::vec3(*correction * glm::vec4(at, 1.0f)) : at;
    };
    const glm::vec3 shown = drawnAt(*target);
    const glm::vec3 goal = shown + _offset;
    const double since = moment - _drawnAt;
    // After a jump, a pause in the drawing or time going back, start from the game's camera.
    if (_drawnJump || !(since >= 0.0) || since > 0.25) {
        // Shifts the node's position by as much as the target is drawn away from its game
        // position, so the restart keeps the gap the game's camera has.
        _drawnPosition = position + (shown - target->Position());
    } else {
        const float k = 1.0f - std::exp(-static_cast<float>(since) / _smoothTime);
        _drawnPosition = glm::mix(_drawnPosition, goal, k);
    }
    // Settled to within a hair: at rest, so a still screen is not drawn again and again.
    if (glm::all(glm::lessThan(glm::abs(_drawnPosition - goal), glm::vec3(1e-5f))))
        _drawnPosition = goal;
    _drawnJump = false;
    _drawnAt = moment;
    position = _drawnPosition;
    if (Node* look = _lookAtTarget.Get()) {
        const glm::vec3 towards = drawnAt(*look) + _lookOffset - position;
        if (glm::dot(towards, towards) > 1e-10f)
            rotation = LookRotation(towards, glm::vec3(0, 1, 0));
    }
}

}  // namespace Engine::Render
