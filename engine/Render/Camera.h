#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Screen.h"

namespace Engine {
class Runtime;
}

namespace Engine::Render {

// A perspective camera looking along its node's forward (+z), with +x to the right of the
// picture. Scene fields: "fieldOfView" (vertical, degrees), "near", "far", "clearColor"
// [r,g,b,a], "main" (the camera the game is drawn from; true unless set otherwise).
// Screen points are pixels with the origin at the top left, like the UI, over the runtime's
// Screen, so conversions work headless.
class Camera : public Component {
public:
    SCRAPDASH_TYPE_NAME("Camera");

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    // The first enabled main camera; null when there is none.
    static Camera* Main(Runtime& runtime);

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    void SetClipPlanes(float nearClip, float farClip);
    const glm::vec4& ClearColor() const { return _clearColor; }
    void SetClearColor(const glm::vec4& color) { _clearColor = color; }
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    glm::mat4 ViewMatrix() const;
    // The view from another pose than the node's (the drawing's own, see FollowCamera).
    static glm::mat4 ViewMatrix(const glm::vec3& position, const glm::quat& rotation);
    glm::mat4 ProjectionMatrix(float aspect) const;

    // x, y: pixels from the top left; z: distance in front of the camera along its forward
    // (negative behind it).
    glm::vec3 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 WorldToScreen(const glm::vec3& world, const Screen& screen) const;
    // The world point at pixel (x, y), z units in front of the camera.
    glm::vec3 ScreenToWorld(const glm::vec3& point) const;
    glm::vec3 ScreenToWorld(const glm::vec3& point, const Screen& screen) const;

private:
    float _fieldOfView = 60.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    glm::vec4 _clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    bool _main = true;
};

}  // namespace Engine::Render
