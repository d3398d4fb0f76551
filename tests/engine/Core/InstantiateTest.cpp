/*
 * Tests making nodes from templates, from scene files and from live nodes, with most of the
 * attention on where the references inside a copy end up. A reference to something within the
 * copied tree must lead to its counterpart in the copy, while one to something outside must keep
 * its target. Linker carries the references and a plain value, and HookRecorder reports which
 * lifecycle hooks the copying set off, read back through Take. The last tests load templates that
 * contain themselves, which must fail at load.
 */
#include "TestComponents.h"
#include "engine/Core/AssetLoader.h"

using namespace Engine;
using namespace CoreTests;

namespace {

class InstantiateTest : public CoreTest {
protected:
    // Loading the same path again gives the same object, so tests can compare a loaded reference
    // with &Crate() by address.
    NodeTemplate& Crate() {
        auto* t = runtime->Assets().Load<NodeTemplate>("Core/Templates/Crate");
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // The copy's references must point into the copy itself.
    static void ExpectCrateLinkedToItself(Node* crate) {
        // A failed ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_NE(crate, nullptr);
        auto* linker = crate->GetComponent<Linker>();
        ASSERT_NE(linker, nullptr);
        Node* lid = crate->Find("Lid");
        ASSERT_NE(lid, nullptr);
        EXPECT_EQ(linker->_target.Get(), lid);
        EXPECT_EQ(linker->_recorder.Get(), lid->GetComponent<HookRecorder>());
    }
};

TEST_F(InstantiateTest, TemplateCopiesAreFreshAndLinkedToThemselves) {
    Node* a = runtime->Instantiate(Crate());
    Node* b = runtime->Instantiate(Crate());
    ASSERT_NE(a, b);
    ExpectCrateLinkedToItself(a);
    ExpectCrateLinkedToItself(b);
    EXPECT_EQ(a->Find("Lid")->LocalPosition(), glm::vec3(0, 1, 0));
    // Create and enable run inside Instantiate, one copy after the other. Start and frame wait for
    // the next Step, where both starts come before the first frame hook.
    EXPECT_EQ(Take(), (Hooks{"lid:create", "lid:enable", "lid:create", "lid:enable"}));
    runtime->Step(0.01f);
    EXPECT_EQ(Take(), (Hooks{"lid:start", "lid:start", "lid:frame", "lid:frame"}));
    // Changing one copy leaves the template and the other copy alone.
    a->GetComponent<Linker>()->_value = 5;
    // A further copy made after the change still has the template's 1, so the 5 went into the copy
    // a and not into the shared template.
    EXPECT_EQ(runtime->Instantiate(Crate())->GetComponent<Linker>()->_value, 1);
    EXPECT_EQ(b->GetComponent<Linker>()->_value, 1);
}

TEST_F(InstantiateTest, UnderAParentAndUnderAnInactiveParent) {
    Node* parent = runtime->CreateNode("parent");
    Node* copy = runtime->Instantiate(Crate(), parent);
    EXPECT_EQ(copy->Parent(), parent);
    EXPECT_EQ(Take(), (Hooks{"lid:create", "lid:enable"}));
    Node* sleeping = runtime->CreateNode("sleeping");
    // Has to be inactive before the copy is made. Create and enable are then held back until the
    // parent is first activated, and are not lost.
    sleeping->SetActive(false);
    runtime->Instantiate(Crate(), sleeping);
    EXPECT_EQ(Take(), Hooks{});
    sleeping->SetActive(true);
    EXPECT_EQ(Take(), (Hooks{"lid:create", "lid:enable"}));
}

TEST_F(InstantiateTest, TemplateMadeInCode) {
    Json node = Json::parse(R"({"name":"Made","components":[{"type":"HookRecorder","tag":"made"}],
                               "children":[{"name":"Kid"}]})");
    // Once added under a path, the template is found by Load like one that came from a file.
    runtime->Assets().Add("Core/Made", std::make_unique<NodeTemplate>(node));
    Node* copy = runtime->Instantiate(*runtime->Assets().Load<NodeTemplate>("Core/Made"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Made");
    EXPECT_NE(copy->Find("Kid"), nullptr);
    EXPECT_EQ(Take(), (Hooks{"made:create", "made:enable"}));
}

TEST_F(InstantiateTest, SceneInstanceTakesOverridesAndExtraChildren) {
    // LoadNow takes an index into this list, so the scene has to be listed before it can be loaded
    // as number 0.
    runtime->Scenes().SetBuildList({"Core/Scenes/WithInstance"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0)) << LastLine();
    Node* crate = runtime->Scenes().Find("BigCrate");
    ExpectCrateLinkedToItself(crate);
    // The template alone gives 1, as the first test shows, so 42 comes from the scene's override.
    // The tag bigLid in the hooks below is likewise an override of lid, one level further down.
    EXPECT_EQ(crate->GetComponent<Linker>()->_value, 42);
    EXPECT_EQ(crate->Position(), glm::vec3(0, 0, 5));
    EXPECT_NE(crate->Find("Extra"), nullptr);
    EXPECT_EQ(Take(), (Hooks{"bigLid:create", "bigLid:enable"}));
}

TEST_F(InstantiateTest, SceneReferencesResolveByPath) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Linked"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    auto* linker = runtime->Scenes().Find("Holder")->GetComponent<Linker>();
    EXPECT_EQ(linker->_target.Get(), runtime->Scenes().Find("Target/Inner"));
    EXPECT_EQ(linker->_recorder.Get(),
              runtime->Scenes().Find("Target")->GetComponent<HookRecorder>());
    // An asset reference in a scene leads to the shared template itself and not to a copy of it.
    EXPECT_EQ(linker->_template.Get(), &Crate());
    EXPECT_EQ(linker->_value, 7);
}

TEST_F(InstantiateTest, CloningALiveNodeKeepsOutsideReferencesAndCurrentState) {
    runtime->Scenes().SetBuildList({"Core/Scenes/Linked"});
    ASSERT_TRUE(runtime->Scenes().LoadNow(0));
    Node* holder = runtime->Scenes().Find("Holder");
    // The scene file gives 7, so finding 9 in the clone shows that it was made from the node's
    // present state and not from the file. The position and layer are changed for the same reason.
    holder->GetComponent<Linker>()->_value = 9;
    holder->SetPosition({4, 5, 6});
    holder->SetLayer(7);
    Node* clone = runtime->Instantiate(*holder);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, holder);
    auto* linker = clone->GetComponent<Linker>();
    // Target lies outside the holder's tree and so has no counterpart in the clone, which must
    // point at the same node as the original does.
    EXPECT_EQ(linker->_target.Get(), runtime->Scenes().Find("Target/Inner"));
    EXPECT_EQ(linker->_recorder.Get(),
              runtime->Scenes().Find("Target")->GetComponent<HookRecorder>());
    EXPECT_EQ(linker->_template.Get(), &Crate());
    EXPECT_EQ(linker->_value, 9);
    EXPECT_EQ(clone->Position(), glm::vec3(4, 5, 6));
    EXPECT_EQ(clone->Layer(), 7);
    EXPECT_FALSE(runtime->Failed());
}

TEST_F(InstantiateTest, CloningALiveCopyRelinksInsideTheClone) {
    Node* original = runtime->Instantiate(Crate());
    original->Find("Lid")->GetComponent<HookRecorder>()->tag = "changed";
    original->Find("Lid")->SetActive(false);
    original->GetComponent<Linker>()->SetEnabled(false);
    // Drops the hooks of the original, so that the last check sees only what the clone causes.
    Take();
    Node* clone = runtime->Instantiate(*original);
    ExpectCrateLinkedToItself(clone);
    EXPECT_NE(clone->Find("Lid"), original->Find("Lid"));
    EXPECT_EQ(clone->Find("Lid")->GetComponent<HookRecorder>()->tag, "changed");
    // The clone takes over the node's own active flag and the component's enabled flag, not just
    // the described fields.
    EXPECT_FALSE(clone->Find("Lid")->ActiveSelf());
    EXPECT_FALSE(clone->GetComponent<Linker>()->Enabled());
    EXPECT_EQ(Take(), Hooks{});  // its only recorder sits on an inactive node
}

TEST_F(InstantiateTest, CloningKeepsReferencesToAssetsMadeInCode) {
    // Not in the loader and without a path: only the pointer says which asset it is.
    NodeTemplate loose(Json::parse(R"({"name":"Loose"})"));
    Node* holder = runtime->CreateNode("holder");
    holder->AddComponent<Linker>()->_template = &loose;
    Node* clone = runtime->Instantiate(*holder);
    ASSERT_NE(clone, nullptr) << LastLine();
    EXPECT_EQ(clone->GetComponent<Linker>()->_template.Get(), &loose);
    EXPECT_FALSE(runtime->Failed());
}

class TemplateLoopTest : public CoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TemplateLoopTest, TemplateHoldingItselfFailsAtLoad) {
    // Load must come to an end and return null, not go on expanding the template. The loop is
    // reported in one error line, however the path enters it.
    EXPECT_EQ(runtime->Assets().Load<NodeTemplate>(GetParam()), nullptr);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(runtime->GetLog().Contains("itself")) << LastLine();
}

INSTANTIATE_TEST_SUITE_P(Loops, TemplateLoopTest,
                         ::testing::Values("Core/Templates/Loop", "Core/Templates/LoopA"));

}  // namespace
