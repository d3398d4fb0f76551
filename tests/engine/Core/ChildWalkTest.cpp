// A node's children must not change while they are walked: in debug builds that asserts at
// the change, instead of a walk that goes on over a moved or freed list.
#include <functional>

#include "TestComponents.h"

using namespace Engine;
using namespace CoreTests;

namespace {

struct ChangeCase {
    const char* name;
    std::function<void(Runtime&, Node& parent, Node& child)> change;
};

const ChangeCase kChanges[] = {
    {"AddChild", [](Runtime& r, Node& parent, Node&) { r.CreateNode("Late", &parent); }},
    {"Reparent", [](Runtime&, Node&, Node& child) { child.SetParent(nullptr); }},
    {"Adopt", [](Runtime& r, Node& parent, Node&) { r.CreateNode("Stray")->SetParent(&parent); }},
    {"Reorder", [](Runtime&, Node&, Node& child) { child.SetSiblingIndex(1); }},
    {"DestroyNow", [](Runtime& r, Node&, Node& child) { r.DestroyNow(&child); }},
};

class ChildWalkDeathTest : public CoreTest, public ::testing::WithParamInterface<ChangeCase> {};

}  // namespace

TEST_P(ChildWalkDeathTest, ChangingChildrenDuringAWalkAsserts) {
#ifdef NDEBUG
    GTEST_SKIP() << "the walk guard asserts in debug builds only";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Node* parent = runtime->CreateNode("Parent");
    Node* child = runtime->CreateNode("A", parent);
    runtime->CreateNode("B", parent);
    EXPECT_DEATH(parent->ForEachChild([&](Node&) { GetParam().change(*runtime, *parent, *child); }),
                 "children changed while they were walked");
#endif
}

TEST_P(ChildWalkDeathTest, TheSameChangeOverACopyOfRefsIsFine) {
    Node* parent = runtime->CreateNode("Parent");
    Ref<Node> child(runtime->CreateNode("A", parent));
    runtime->CreateNode("B", parent);
    std::vector<Ref<Node>> children;
    parent->ForEachChild([&](Node& ch) { children.emplace_back(&ch); });
    for (auto& ch : children)
        if (ch && child && child->Parent() == parent) GetParam().change(*runtime, *parent, *child);
    runtime->Step(0.02f);
    EXPECT_FALSE(runtime->Failed());
}

INSTANTIATE_TEST_SUITE_P(Changes, ChildWalkDeathTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });
