#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Bullet's types stay out of our headers: these are declared against forward declarations
// and defined where Bullet is included.
class btVector3;
class btQuaternion;
class btTransform;

namespace Engine::Physics::BulletMath {

btVector3 ToBt(const glm::vec3& v);
btQuaternion ToBt(const glm::quat& q);
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation);
glm::vec3 ToGlm(const btVector3& v);
glm::quat ToGlm(const btQuaternion& q);

}  // namespace Engine::Physics::BulletMath
