/*
 * Exercises blend shapes on a skinned mesh: weights from 0 to 100 move the positions, and each
 * real change alters the version number. The fixture writes the heap template before making the
 * runtime, and Spawn loads and instantiates it. A test may write another template later, as long
 * as it does so before the Spawn call that reads it.
 */
#include <gtest/gtest.h>

#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Render/SkinnedMesh.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Render::Mesh;
using Engine::Render::PrimitiveKind;
using Engine::Render::SkinnedMesh;

namespace {
// A sand heap: a cone 2 high standing on y = 0 in node space, that flattens and can be dented.
const char* const kHeap = R"({"type": "NodeTemplate", "node": {"name": "Heap", "components": [
  {"type": "SkinnedMesh", "mesh": "Cone", "segments": 4, "size": [2, 2, 2], "center": [0, 1, 0],
   "materials": [{"color": [1, 0.9, 0.4, 1]}],
   "blendShapes": [{"name": "Flat", "deform": "Flatten"},
                   {"name": "Dent", "offsets": [[0,0,0],[0,0,0],[0,0,0],[0,0,0],[0,-1,0],[0,0,0]]}],
   "weights": [0, 0]}]}})";

class SkinnedMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("Templates/Heap.json", kHeap);
        runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    }
    // Gives null when the template does not load, when instantiating fails or when the node has no
    // SkinnedMesh, so a test can use it to expect a failed load as well.
    SkinnedMesh* Spawn(const std::string& tmpl = "Templates/Heap") {
        auto* t = runtime->Assets().Load<NodeTemplate>(tmpl);
        if (!t) return nullptr;
        Node* n = runtime->Instantiate(*t);
        return n ? n->GetComponent<SkinnedMesh>() : nullptr;
    }
    // Cone corners: the ring (4), then the apex, then the base centre.
    static constexpr size_t kApex = 4;
    TestSupport::TempDir content;
    std::unique_ptr<Runtime> runtime;
};
}  // namespace

TEST_F(SkinnedMeshTest, WeightsBlendTheShapesIntoThePositions) {
    SkinnedMesh* heap = Spawn();
    ASSERT_NE(heap, nullptr);
    ASSERT_EQ(heap->BlendShapeCount(), 2);
    EXPECT_EQ(heap->BlendShapeIndex("Dent"), 1);
    EXPECT_EQ(heap->BlendShapeIndex("Nope"), -1);
    // The cone's half height of 0.5 is scaled by 2 and raised by the centre's 1, so the apex sits
    // at 0.5 * 2 + 1 = 2.
    EXPECT_NEAR(heap->Positions()[kApex].y, 2.0f, 1e-5f);

    const uint64_t before = heap->Version();
    heap->SetBlendShapeWeight(0, 50.0f);
    EXPECT_FLOAT_EQ(heap->GetBlendShapeWeight(0), 50.0f);
    EXPECT_NE(heap->Version(), before);                    // the renderer uploads again
    EXPECT_NEAR(heap->Positions()[kApex].y, 1.0f, 1e-5f);  // halfway down to the base
    heap->SetBlendShapeWeight(0, 100.0f);
    EXPECT_NEAR(heap->Positions()[kApex].y, 0.0f, 1e-5f);
    for (auto& p : heap->Positions()) EXPECT_NEAR(p.y, 0.0f, 1e-5f);  // flat on the ground

    heap->SetBlendShapeWeight(0, 0.0f);
    // Offsets count in node space, after the size is applied: half of -1 takes the apex from 2 to
    // 1.5. Were they scaled by the size too, it would land at 1.
    heap->SetBlendShapeWeight(1, 50.0f);  // shapes add up: the dent lowers the apex alone
    EXPECT_NEAR(heap->Positions()[kApex].y, 1.5f, 1e-5f);
    EXPECT_NEAR(heap->Positions()[0].y, 0.0f, 1e-5f);
}

TEST_F(SkinnedMeshTest, IndexesOutOfRangeAreIgnored) {
    SkinnedMesh* heap = Spawn();
    ASSERT_NE(heap, nullptr);
    // The heap has two shapes, so 2 is the first index past the end. An ignored call must leave
    // the version alone too, or it would look like a change of shape.
    const uint64_t before = heap->Version();
    heap->SetBlendShapeWeight(2, 80.0f);
    heap->SetBlendShapeWeight(-1, 80.0f);
    EXPECT_EQ(heap->GetBlendShapeWeight(2), 0.0f);
    EXPECT_EQ(heap->GetBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(heap->Version(), before);
}

TEST_F(SkinnedMeshTest, ClonesKeepTheirOwnWeights) {
    SkinnedMesh* a = Spawn();
    a->SetBlendShapeWeight(0, 40.0f);
    // Cloned from the live node, not from the template, so the copy starts with the weight of 40
    // set at run time instead of the template's 0.
    Node* copy = runtime->Instantiate(a->GetNode());
    auto* b = copy->GetComponent<SkinnedMesh>();
    EXPECT_FLOAT_EQ(b->GetBlendShapeWeight(0), 40.0f);
    b->SetBlendShapeWeight(0, 90.0f);
    EXPECT_FLOAT_EQ(a->GetBlendShapeWeight(0), 40.0f);
}

TEST_F(SkinnedMeshTest, OffsetsThatDoNotMatchTheMeshFailTheLoad) {
    // The count comes from the mesh itself, so the expected message stays right if the box's
    // corners change. The single offset below cannot match it.
    const size_t corners = Mesh::Primitive(PrimitiveKind::Box, 12).positions.size();
    content.Write("Templates/Bad.json", R"({"type": "NodeTemplate", "node": {"name": "Bad",
      "components": [{"type": "SkinnedMesh", "mesh": "Box",
                      "blendShapes": [{"name": "Dent", "offsets": [[0, 1, 0]]}]}]}})");
    EXPECT_EQ(Spawn("Templates/Bad"), nullptr);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_TRUE(runtime->GetLog().Contains("Templates/Bad"));
    EXPECT_TRUE(runtime->GetLog().Contains("expected " + std::to_string(corners) + " offsets"));
}
