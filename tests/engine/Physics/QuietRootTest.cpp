// A static box is synced only when something under its root changed; every kind of change
// there still reaches Bullet by the next step, however long the root was quiet before.
#include <functional>

#include "PhysicsFixture.h"
#include "engine/Physics/Raycast.h"

namespace PhysicsTests {
namespace {

// Road (root, z 0) / Segment (z 10) / Wall (2x2x2, face at z 9); Other is a root at z 5.
class QuietRootTest : public PhysicsFixture {
public:
    using PhysicsFixture::Frames;
    void SetUp() override {
        PhysicsFixture::SetUp();
        road = runtime->CreateNode("Road");
        segment = runtime->CreateNode("Segment", road);
        segment->SetLocalPosition({0, 0, 10});
        Box("Wall", {0, 0, 0}, {2, 2, 2}, segment);
        other = runtime->CreateNode("Other");
        other->SetPosition({0, 0, 5});
        Frames(10);  // long quiet
    }
    float WallFace() {
        auto hit = Raycast(*runtime, {0, 0, 0}, {0, 0, 1}, 100);
        return hit ? hit->point.z : -1.0f;
    }
    Node* road = nullptr;
    Node* segment = nullptr;
    Node* other = nullptr;
};

struct QuietCase {
    const char* name;
    std::function<void(QuietRootTest&)> change;
};

class QuietRootCaseTest : public QuietRootTest, public ::testing::WithParamInterface<QuietCase> {};

TEST_P(QuietRootCaseTest, ChangeUnderAQuietRootMovesTheBox) {
    ASSERT_NEAR(WallFace(), 9.0f, 1e-3f);
    GetParam().change(*this);
    Frames(1);
    EXPECT_NEAR(WallFace(), 14.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, QuietRootCaseTest,
    ::testing::Values(
        QuietCase{"RootMoved", [](QuietRootTest& t) { t.road->SetPosition({0, 0, 5}); }},
        QuietCase{"ParentMoved",
                  [](QuietRootTest& t) { t.segment->SetLocalPosition({0, 0, 15}); }},
        QuietCase{"ReparentedUnderAnotherRoot",
                  [](QuietRootTest& t) { t.segment->SetParent(t.other, false); }},
        QuietCase{"NewRootMovedAfterItWasQuiet",
                  [](QuietRootTest& t) {
                      t.segment->SetParent(t.other, true);
                      t.Frames(5);
                      t.other->SetPosition({0, 0, 10});
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace PhysicsTests
