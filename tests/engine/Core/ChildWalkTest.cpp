// A node's children must not change while they are walked: in every build the change is
// refused, with the run failed and one line naming the fix, instead of a walk that goes on
// over a moved or freed list.
#include <functional>
#include <string>
#include <vector>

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

class ChildWalkTest : public CoreTest, public ::testing::WithParamInterface<ChangeCase> {};

}  // namespace

std::vector<std::string> ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (auto& ch : node.Children()) names.push_back(ch->Name());
    return names;
}

TEST_P(ChildWalkTest, ChangingChildrenDuringAWalkIsRefusedWithOneLine) {
    Node* parent = runtime->CreateNode("Parent");
    Node* child = runtime->CreateNode("A", parent);
    runtime->CreateNode("B", parent);
    parent->ForEachChild([&](Node&) { GetParam().change(*runtime, *parent, *child); });
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(
        runtime->GetLog().Contains("Node Parent: its children changed while they were walked "
                                   "(refused); walk a copy of Refs to them"));
    runtime->Step(0.02f);  // the frame goes on over the same children
    EXPECT_EQ(ChildNames(*parent), (std::vector<std::string>{"A", "B"}));
}

TEST_P(ChildWalkTest, TheSameChangeOverACopyOfRefsIsFine) {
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

INSTANTIATE_TEST_SUITE_P(Changes, ChildWalkTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });
