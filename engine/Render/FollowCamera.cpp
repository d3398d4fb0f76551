/*
 * Eases a camera node towards a followed node and turns it to face another, one step per Follow
 * call. Enabling and disabling add the component to and remove it from the runtime's RenderScene,
 * if there is one. Setting a target moves nothing by itself; the next Follow sees the change.
 */
#include "engine/Render/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderScene.h"

namespace Engine::Render {

namespace {
// The rotation that turns +z towards `forward`, keeping +y as near to `up` as it can.
glm::quat LookRotation(const glm::vec3& forward, glm::vec3 up) {
    // `forward` must not be zero, or normalize yields NaN.
    const glm::vec3 f = glm::normalize(forward);
    // Within about 2.6 degrees of `up` the cross product below nearly vanishes, so +z stands in as
    // the up direction.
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
        const bool jump = !(_lastFollowed == target) || _smoothTime <= 0.0f;
        // The exponential makes the easing independent of frame rate: with a smoothTime of 0.15,
        // one step of 0.15 s closes 63% of the gap, and so do two of 0.075 s.
        const float k = jump ? 1.0f : 1.0f - std::exp(-std::max(seconds, 0.0f) / _smoothTime);
        self.SetPosition(glm::mix(self.Position(), goal, k));
        _lastFollowed = target;
    }
    if (Node* look = _lookAtTarget.Get()) {
        // Measured after the move above, so the node faces the target from its new place.
        const glm::vec3 towards = look->Position() + _lookOffset - self.Position();
        if (glm::dot(towards, towards) > 1e-10f)
            self.SetRotation(LookRotation(towards, glm::vec3(0, 1, 0)));
    }
}

}  // namespace Engine::Render
