/*
 * Turns a node's placement and a field of view into view and projection matrices, and maps points
 * between world and screen. Screen points count from the top left with y downward, and their z is
 * the depth ahead of the camera, which ScreenToWorld needs to find the way back. While enabled, a
 * camera is entered in its runtime's RenderScene, and Main asks that scene for its choice.
 */
#include "engine/Render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Render/RenderScene.h"

namespace Engine::Render {

namespace {
// A screen of height 0 counts as square and a width below 1 as 1, so the projection never divides
// by a zero aspect.
float Aspect(const Screen& s) {
    return s.height > 0 ? static_cast<float>(std::max(s.width, 1)) / static_cast<float>(s.height)
                        : 1.0f;
}
}  // namespace

void Camera::Describe(Fields& f) {
    f("fieldOfView", _fieldOfView)("near", _near)("far", _far)("clearColor", _clearColor)("main",
                                                                                          _main);
    if (!f.Reading()) return;
    if (_fieldOfView <= 0.0f || _fieldOfView >= 180.0f)
        f.Fail("fieldOfView", "expected an angle between 0 and 180 degrees");
    if (_near <= 0.0f || _far <= _near) f.Fail("far", "expected 0 < near < far");
}

void Camera::OnEnable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Add(this);
}
void Camera::OnDisable() {
    if (auto* scene = RenderScene::Of(GetRuntime())) scene->Remove(this);
}

Camera* Camera::Main(Runtime& runtime) {
    auto* scene = RenderScene::Of(runtime);
    return scene ? scene->MainCamera() : nullptr;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
    // Far stays beyond near because the projection divides by their difference: (0, 0) becomes
    // 0.0001 and 0.0001001.
    _near = std::max(nearClip, 1e-4f);
    _far = std::max(farClip, _near * 1.001f);
}

glm::mat4 Camera::ViewMatrix() const {
    const Node& node = GetNode();
    return ViewMatrix(node.Position(), node.Rotation());
}

glm::mat4 Camera::ViewMatrix(const glm::vec3& position, const glm::quat& rotation) {
    // The camera looks along +z of its node; GL looks along -z, so mirror z after inverting
    // the node's placement. Scale is left out: a scaled camera node sees the same picture.
    const glm::mat4 placement =
        glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(_fieldOfView), aspect, _near, _far);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
    return WorldToScreen(world, GetRuntime().GetScreen());
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world, const Screen& screen) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(Aspect(screen)) * view;
    // w is the depth, 0 for a point level with the camera. Behind the camera it stays negative,
    // which flips x and y, so callers must check the sign of the returned z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(screen.width),
            (0.5f - ndc.y * 0.5f) * static_cast<float>(screen.height), -view.z};
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& point) const {
    return ScreenToWorld(point, GetRuntime().GetScreen());
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& point, const Screen& screen) const {
    const float w = static_cast<float>(std::max(screen.width, 1));
    const float h = static_cast<float>(std::max(screen.height, 1));
    const glm::vec2 ndc(point.x / w * 2.0f - 1.0f, 1.0f - point.y / h * 2.0f);
    const float tanHalf = std::tan(glm::radians(_fieldOfView) * 0.5f);
    // At depth z the view reaches z * tanHalf up from its centre, so near and far play no part: 90
    // degrees, depth 10 and ndc.y 0.5 give a view y of 5.
    const glm::vec4 view(ndc.x * point.z * tanHalf * Aspect(screen), ndc.y * point.z * tanHalf,
                         -point.z, 1.0f);
    return glm::vec3(glm::inverse(ViewMatrix()) * view);
}

}  // namespace Engine::Render
