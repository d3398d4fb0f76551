/*
 * Checks the conversion between Euler angles in degrees and quaternions in both directions. Each
 * case turns angles into a rotation, reads them back and compares both the numbers and the
 * rotation they stand for. A separate test fixes the order in which the three axes are applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtx/string_cast.hpp>

#include "engine/Core/Node.h"

using Engine::Node;

namespace {

struct EulerCase {
    glm::vec3 in;
    glm::vec3 readBack;
};

class EulerAnglesTest : public ::testing::TestWithParam<EulerCase> {};

// Measures the short way round the circle: 359.99 and 0 differ by 359.99, and the smaller of that
// and 360 minus it is 0.01.
float AngleGap(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST_P(EulerAnglesTest, ReadBackInRangeAndTheSameRotation) {
    const EulerCase& c = GetParam();
    const glm::quat q = Node::EulerToQuat(c.in);
    const glm::vec3 e = Node::QuatToEuler(q);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << glm::to_string(e);
        EXPECT_LT(e[i], 360.0f) << glm::to_string(e);
        // Negative zero passes the check for at least 0, so its sign is looked at separately.
        EXPECT_FALSE(std::signbit(e[i])) << "negative zero in " << glm::to_string(e);
        EXPECT_LT(AngleGap(e[i], c.readBack[i]), 1e-2f) << glm::to_string(e);
    }
    // Whatever the angles, they must give back the same rotation.
    const glm::quat again = Node::EulerToQuat(e);
    // Turned axes are compared rather than the quaternions, because q and -q are the same rotation
    // with different numbers.
    for (const glm::vec3 axis : {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)})
        EXPECT_LT(glm::length(q * axis - again * axis), 1e-4f) << glm::to_string(e);
}

// 765 is two whole turns and 45. The case of -0.00001 guards the upper bound: adding 360 to it in
// float rounds to exactly 360, which is out of range.
INSTANTIATE_TEST_SUITE_P(
    Angles, EulerAnglesTest,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{0, 0, -90}, {0, 0, 270}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{-30, 0, 0}, {330, 0, 0}}, EulerCase{{0, 360, 0}, {0, 0, 0}},
                      EulerCase{{0, 765, 0}, {0, 45, 0}}, EulerCase{{0, -0.00001f, 0}, {0, 0, 0}},
                      EulerCase{{45, 180, 0}, {45, 180, 0}},
                      EulerCase{{-45, -45, -45}, {315, 315, 315}},
                      // Straight up or down: the whole turn reads back in y.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{-90, 30, 0}, {270, 30, 0}}));

TEST(EulerOrder, AppliesZThenXThenY) {
    // z first turns +x to +y; x then turns +y to +z; y then turns +z to +x.
    const glm::quat q = Node::EulerToQuat({90, 90, 90});
    // The order decides the result: applying y, then x, then z would take +x to -z, to +y and at
    // last to -x.
    const glm::vec3 v = q * glm::vec3(1, 0, 0);
    EXPECT_LT(glm::length(v - glm::vec3(1, 0, 0)), 1e-5f) << glm::to_string(v);
    const glm::vec3 forward = Node::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::length(forward - glm::vec3(1, 0, 0)), 1e-5f) << glm::to_string(forward);
}

}  // namespace
