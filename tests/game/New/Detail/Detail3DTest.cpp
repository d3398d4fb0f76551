/*
 * Checks the 3D model of a part: the turn and log line of SetRotation, switching the node on and
 * off, local placement and replacing materials. The fixture makes a part named "Drill" in a 1 x 1
 * rig, and that name appears in the expected log lines.
 */
#include <gtest/gtest.h>

#include "support/PartsRig.h"
#include "support/TestRuntime.h"

namespace {

class Detail3DTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeRuntime();
        rig = std::make_unique<TestSupport::PartsRig>(*runtime, 1, 1);
        part = rig->MakePart(TestSupport::AddDetailData(*runtime, "Details/Drill", {}), "Drill");
        model = part->Detail3D.Get();
    }
    // The runtime is declared first so that it outlives the rig built on it; the pointers below
    // are plain views into the part.
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<TestSupport::PartsRig> rig;
    New::Detail::Detail* part = nullptr;
    New::Detail::Detail3D* model = nullptr;
};

}  // namespace

TEST_F(Detail3DTest, SetRotationLogsAndTurnsAboutNegativeX) {
    struct Case {
        float angle;
        const char* line;
        float eulerX;  // read back in [0, 360)
    };
    // The model turns by the negated angle, read back within one full turn: 90 gives -90, read as
    // 270, and 22.5 gives 337.5. Negative zero must be logged as "0", without a sign.
    const Case cases[] = {
        {90.0f, "Set rotation (Drill)90", 270.0f},   {-90.0f, "Set rotation (Drill)-90", 90.0f},
        {0.0f, "Set rotation (Drill)0", 0.0f},       {-0.0f, "Set rotation (Drill)0", 0.0f},
        {22.5f, "Set rotation (Drill)22.5", 337.5f},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that exactly one line belongs to the call below.
        runtime->GetLog().Clear();
        model->SetRotation(c.angle);
        ASSERT_EQ(runtime->GetLog().Lines().size(), 1u) << c.line;
        EXPECT_EQ(runtime->GetLog().Lines()[0].text, c.line);
        const glm::vec3 euler = model->GetNode().LocalEulerAngles();
        EXPECT_NEAR(euler.x, c.eulerX, 1e-3f) << c.line;
        EXPECT_NEAR(euler.y, 0.0f, 1e-3f) << c.line;
        EXPECT_NEAR(euler.z, 0.0f, 1e-3f) << c.line;
    }
}

TEST_F(Detail3DTest, ShowHidePositionAndMaterials) {
    model->Hide();
    EXPECT_FALSE(model->GetNode().ActiveSelf());
    model->Show();
    EXPECT_TRUE(model->GetNode().ActiveInHierarchy());

    model->SetPosition({0, 1, -2});
    EXPECT_EQ(model->GetNode().LocalPosition(), glm::vec3(0, 1, -2));

    Engine::Render::Material red;
    red.color = {1, 0, 0, 1};
    model->ChangeMaterials({red});
    auto* mesh = model->GetNode().GetComponent<Engine::Render::MeshRenderer>();
    ASSERT_EQ(mesh->Materials().size(), 1u);
    EXPECT_EQ(mesh->Materials()[0], red);
}
