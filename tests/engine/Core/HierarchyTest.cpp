/*
 * Tests the node tree: searching up and down it for components, finding nodes by name path, moving
 * nodes to a new parent, and keeping the active state in step with those moves. HierarchyTest
 * builds one small tree whose recorders carry one-letter tags, so results can be compared as short
 * strings and hooks read back with Take. ReparentTest runs the same moves under several parent
 * poses and compares world or local transforms before and after.
 */
#include <glm/gtx/string_cast.hpp>

#include "TestComponents.h"

using namespace Engine;
using namespace CoreTests;

namespace {

// root(Linker) -> a(rec "a") -> b -> c(rec "c")
//              -> d (inactive) -> e(rec "e")
class HierarchyTest : public CoreTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the lines after it already use the runtime.
        CoreTest::SetUp();
        root = runtime->CreateNode("root");
        root->AddComponent<Linker>();
        a = runtime->CreateNode("a", root);
        AddRecorder(a, "a");
        b = runtime->CreateNode("b", a);
        c = runtime->CreateNode("c", b);
        AddRecorder(c, "c");
        d = runtime->CreateNode("d", root);
        // Switched off before e exists, so e and its recorder are made below an inactive node and
        // start out inactive.
        d->SetActive(false);
        e = runtime->CreateNode("e", d);
        AddRecorder(e, "e");
    }
    // Turns a search that found nothing into "none", so that misses and hits are compared alike
    // and a null result is not dereferenced.
    static std::string TagOf(const HookRecorder* r) { return r ? r->tag : "none"; }
    // Joins the tags in the order found, so "ace" checks both which recorders came back and their
    // order.
    static std::string Tags(const std::vector<HookRecorder*>& list) {
        std::string out;
        for (auto* r : list) out += r->tag;
        return out;
    }
    Node *root, *a, *b, *c, *d, *e;
};

TEST_F(HierarchyTest, ComponentInParentLooksAtSelfThenAncestors) {
    EXPECT_EQ(TagOf(c->GetComponentInParent<HookRecorder>()), "c");
    EXPECT_EQ(TagOf(b->GetComponentInParent<HookRecorder>()), "a");
    EXPECT_EQ(b->GetComponentInParent<Linker>(), root->GetComponent<Linker>());
    EXPECT_EQ(TagOf(root->GetComponentInParent<HookRecorder>()), "none");
    // No Step runs between the destroy and the next search, so a destroyed component must drop out
    // of searches at once and not at the end of the frame.
    runtime->Destroy(a->GetComponent<HookRecorder>());
    EXPECT_EQ(TagOf(b->GetComponentInParent<HookRecorder>()), "none");
}

TEST_F(HierarchyTest, ComponentInChildrenIsDepthFirstAndSkipsInactiveUnlessAsked) {
    EXPECT_EQ(TagOf(root->GetComponentInChildren<HookRecorder>()), "a");
    EXPECT_EQ(TagOf(b->GetComponentInChildren<HookRecorder>()), "c");
    // The search starts at the inactive node itself and still finds nothing, so starting there
    // does not lift the filter; only the argument true does.
    EXPECT_EQ(TagOf(d->GetComponentInChildren<HookRecorder>()), "none");
    EXPECT_EQ(TagOf(d->GetComponentInChildren<HookRecorder>(true)), "e");
    EXPECT_EQ(Tags(root->GetComponentsInChildren<HookRecorder>()), "ac");
    EXPECT_EQ(Tags(root->GetComponentsInChildren<HookRecorder>(true)), "ace");
}

TEST_F(HierarchyTest, FindAndPathUseNames) {
    // Find on a node takes a path relative to it, without its own name. Path and the scene's Find
    // both begin with the root's name, and the latter also reaches e through the inactive d.
    EXPECT_EQ(root->Find("a/b/c"), c);
    EXPECT_EQ(root->Find("a/x"), nullptr);
    EXPECT_EQ(c->Path(), "root/a/b/c");
    EXPECT_EQ(runtime->Scenes().Find("root/d/e"), e);
}

TEST_F(HierarchyTest, ReparentingIntoAnInactiveBranchDisablesAndBackEnables) {
    // The step gets the start and frame hooks over with, and Take then empties the record, so that
    // the checks below see only what the moves cause.
    runtime->Step(0.01f);
    Take();
    c->SetParent(d);
    EXPECT_EQ(Take(), (Hooks{"c:disable"}));
    c->SetParent(root);
    EXPECT_EQ(Take(), (Hooks{"c:enable"}));
    // A node cannot go below itself.
    a->SetParent(b);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(a->Parent(), root);
}

// ---- re-parenting keeps the world transform ----------------------------------------------

struct ParentPose {
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

class ReparentTest : public CoreTest, public ::testing::WithParamInterface<ParentPose> {};

// The limit applies to the length of the difference, not to each component on its own.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, const char* what) {
    EXPECT_LT(glm::length(got - want), 1e-3f)
        << what << ": " << glm::to_string(got) << " wanted " << glm::to_string(want);
}

TEST_P(ReparentTest, WorldPositionRotationAndScaleStay) {
    const ParentPose& pose = GetParam();
    Node* parent = runtime->CreateNode("parent");
    parent->SetPosition(pose.position);
    parent->SetEulerAngles(pose.euler);
    parent->SetLocalScale(pose.scale);
    Node* node = runtime->CreateNode("node");
    node->SetPosition({1, 2, 3});
    node->SetEulerAngles({10, 20, 30});
    // Taken before the move, as the rotation to compare with afterwards.
    const glm::quat rotation = node->Rotation();

    node->SetParent(parent, true);
    EXPECT_EQ(node->Parent(), parent);
    ExpectNear(node->Position(), {1, 2, 3}, "position under the parent");
    // Rotations are compared by where they send two axes, because a quaternion and its negative
    // are the same rotation yet differ in their components. Two axes fix the rotation completely;
    // one would leave a roll about it unseen.
    ExpectNear(node->Rotation() * glm::vec3(0, 0, 1), rotation * glm::vec3(0, 0, 1), "forward");
    ExpectNear(node->Rotation() * glm::vec3(0, 1, 0), rotation * glm::vec3(0, 1, 0), "up");

    node->SetParent(nullptr, true);
    EXPECT_EQ(node->Parent(), nullptr);
    // A node without a parent still belongs to a scene, here the active one.
    EXPECT_EQ(node->GetScene(), &runtime->Scenes().ActiveScene());
    ExpectNear(node->Position(), {1, 2, 3}, "position back at the root");
    // Going under a scaled parent and out again must cancel out, or a parent scale of 2 would
    // leave its mark on the node.
    ExpectNear(node->LocalScale(), {1, 1, 1}, "scale back at the root");
}

// The opposite of the test above: the local position stays at (1, 2, 3), and the world position
// becomes whatever the parent's transform makes of that point.
TEST_P(ReparentTest, WithoutKeepWorldTheLocalTransformStays) {
    const ParentPose& pose = GetParam();
    Node* parent = runtime->CreateNode("parent");
    parent->SetPosition(pose.position);
    parent->SetEulerAngles(pose.euler);
    parent->SetLocalScale(pose.scale);
    Node* node = runtime->CreateNode("node");
    node->SetPosition({1, 2, 3});
    node->SetParent(parent, false);
    ExpectNear(node->LocalPosition(), {1, 2, 3}, "local position");
    ExpectNear(node->Position(), parent->TransformPoint({1, 2, 3}), "world position");
}

// From simple to hard: a parent that changes nothing, one with a quarter turn, one with a mixed
// rotation and uniform scale, and one whose scale differs on each axis.
INSTANTIATE_TEST_SUITE_P(Poses, ReparentTest,
                         ::testing::Values(ParentPose{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           ParentPose{{5, -1, 2}, {0, 90, 0}, {1, 1, 1}},
                                           ParentPose{{-3, 4, 10}, {30, 45, 60}, {2, 2, 2}},
                                           ParentPose{{0, 1, 0}, {0, 0, 180}, {1, 3, 0.5f}}));

}  // namespace

namespace {

// ActiveInHierarchy is kept, not walked: every way a flag or a parent changes must update it,
// for the node and everything below.
TEST_F(HierarchyTest, ActiveInHierarchyFollowsEveryChangeOfFlagOrParent) {
    // One digit per node in the order root, a, b, c, d, e, so "111100" means that d and e are
    // inactive.
    auto flags = [&] {
        std::string out;
        for (Node* n : {root, a, b, c, d, e}) out += n->ActiveInHierarchy() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(flags(), "111100");
    a->SetActive(false);
    EXPECT_EQ(flags(), "100000");
    b->SetParent(d);  // from under an inactive node to under another
    EXPECT_EQ(flags(), "100000");
    // b now hangs under d, so this one flag wakes d, e, b and c together, while a stays off by its
    // own flag: "101111".
    d->SetActive(true);
    EXPECT_EQ(flags(), "101111");
    b->SetParent(nullptr);  // a root of its own
    EXPECT_EQ(flags(), "101111");
    // b is a root by now, so it and c stay active while the rest goes dark: "001100".
    root->SetActive(false);
    EXPECT_EQ(flags(), "001100");
    Node* fresh = runtime->CreateNode("fresh", d);
    EXPECT_FALSE(fresh->ActiveInHierarchy());
    // The source b is active but the new parent a is not, so the copy must take its state from
    // where it lands and not from what it was copied from.
    Node* copy = runtime->Instantiate(*b, a);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveInHierarchy());
    EXPECT_FALSE(copy->Find("c")->ActiveInHierarchy());
    // Both a and root were switched off, and the copy's c becomes active only once neither of them
    // blocks it.
    a->SetActive(true);
    root->SetActive(true);
    EXPECT_TRUE(copy->Find("c")->ActiveInHierarchy());
    runtime->KeepAcrossLoads(d);
    EXPECT_TRUE(e->ActiveInHierarchy());
}

}  // namespace
