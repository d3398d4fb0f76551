/*
 * Checks that clones of one template hold their materials separately, and that a template naming
 * an unknown mesh does not load. Each test writes its JSON into a temporary folder, builds a
 * runtime over that folder, then loads the template by its path without the extension.
 */
#include <gtest/gtest.h>

#include "engine/Assets/Sprite.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Render/MeshRenderer.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;
using Engine::Render::Material;
using Engine::Render::MeshRenderer;

namespace {
const char* const kPart = R"({"type": "NodeTemplate", "node": {"name": "Wheel", "components": [
  {"type": "MeshRenderer", "mesh": "Cylinder", "size": [0.8, 0.3, 0.8],
   "materials": [{"color": [0.1, 0.1, 0.1, 1]}, {"color": [0.8, 0.8, 0.8, 1], "texture": "Sprites/hub"}]}]}})";
}  // namespace

TEST(MeshRendererTest, MaterialSwapDressesOnlyThatRenderer) {
    TestSupport::TempDir content;
    content.Write("Templates/Wheel.json", kPart);
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    // Registered under the name the second material gives as its texture. The raw pointer is kept
    // because the check below is for this very sprite, not one with equal pixels.
    auto* hub =
        runtime->Assets().Add("Sprites/hub", Assets::Sprite::FromPixels(1, 1, {1, 2, 3, 4}));
    auto* tmpl = runtime->Assets().Load<NodeTemplate>("Templates/Wheel");
    ASSERT_NE(tmpl, nullptr);
    auto* a = runtime->Instantiate(*tmpl)->GetComponent<MeshRenderer>();
    auto* b = runtime->Instantiate(*tmpl)->GetComponent<MeshRenderer>();
    ASSERT_EQ(a->Materials().size(), 2u);
    EXPECT_EQ(a->MaterialFor(1)->texture.Get(), hub);

    const std::vector<Material> gold{{glm::vec4(1, 0.8f, 0.1f, 1), nullptr}};
    a->SetMaterials(gold);
    EXPECT_EQ(a->Materials(), gold);
    // One material for two submeshes: the caps wear it too.
    EXPECT_EQ(*a->MaterialFor(1), gold[0]);
    // b was cloned before the swap, so its two original materials show that clones do not share
    // one list.
    EXPECT_EQ(b->Materials().size(), 2u);
    EXPECT_EQ(b->MaterialFor(0)->color, glm::vec4(0.1f, 0.1f, 0.1f, 1));
    // A fresh clone of the template is as the designer made it.
    auto* c = runtime->Instantiate(*tmpl)->GetComponent<MeshRenderer>();
    EXPECT_EQ(c->Materials(), b->Materials());

    // With an empty list there is no last material to fall back on, so a caller must be ready for
    // null.
    a->SetMaterials({});
    EXPECT_EQ(a->MaterialFor(0), nullptr);
}

TEST(MeshRendererTest, BadShapeSettingsFailTheLoad) {
    TestSupport::TempDir content;
    content.Write("Templates/Odd.json", R"({"type": "NodeTemplate", "node": {"name": "Odd",
      "components": [{"type": "MeshRenderer", "mesh": "Teapot"}]}})");
    auto runtime = TestSupport::MakeEngineRuntime({}, content.Path());
    EXPECT_EQ(runtime->Assets().Load<NodeTemplate>("Templates/Odd"), nullptr);
    EXPECT_TRUE(runtime->GetLog().Contains("Teapot"));
}
