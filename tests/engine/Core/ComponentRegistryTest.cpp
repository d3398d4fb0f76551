/*
 * Checks how component types get their names and what happens when a type was never registered.
 * Registration lets content create a component by name and lets the component report that name.
 * Without it a component still works in code, and the run fails only once something asks for its
 * name.
 */
#include <gtest/gtest.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Core/FieldsJson.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;

namespace {

class Named : public Component {
public:
    SCRAPDASH_TYPE_NAME("Named");

    int value = 0;
    void Describe(Fields& f) override { f("value", value); }
};

// Inherits its base's name but gives none of its own.
class Unnamed : public Named {};

// No test here registers this type, so it serves as the unregistered one.
class NamedAgain : public Named {
public:
    SCRAPDASH_TYPE_NAME("NamedAgain");
};

// A class names itself once; a subclass that did not cannot be registered by that name.
static_assert(NamesItself<Named>);
static_assert(NamesItself<NamedAgain>);
static_assert(!NamesItself<Unnamed>);

class ComponentRegistryTest : public ::testing::Test {
protected:
    // The framework builds a new fixture for each test, so a type registered in one test is
    // unknown again in the next.
    std::unique_ptr<Runtime> runtime = TestSupport::MakeEngineRuntime({}, SCRAPDASH_FIXTURES_DIR);
};

TEST_F(ComponentRegistryTest, ATypeIsKnownByTheNameItGivesItself) {
    runtime->Registry().Register<Named>();
    Node* node = runtime->Instantiate(
        NodeTemplate(Json::parse(R"({"name":"N","components":[{"type":"Named","value":4}]})")));
    ASSERT_NE(node, nullptr);
    auto* named = node->GetComponent<Named>();
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->value, 4);
    EXPECT_EQ(named->TypeName(), "Named");
    EXPECT_EQ(runtime->CreateNode("Code")->AddComponent<Named>()->TypeName(), "Named");
    EXPECT_FALSE(runtime->Failed());
}

TEST_F(ComponentRegistryTest, AnUnregisteredTypeFailsLoudlyWhenItsNameIsAsked) {
    auto* first = runtime->CreateNode("A")->AddComponent<NamedAgain>();
    auto* second = runtime->CreateNode("B")->AddComponent<NamedAgain>();
    EXPECT_FALSE(runtime->Failed());  // being unregistered costs nothing until the name is needed

    // Asking for the name gives a placeholder and fails the run as a side effect. The text holds
    // the full C++ name, so moving the class to another namespace changes what is expected here.
    EXPECT_EQ(first->TypeName(), "unregistered (anonymous namespace)::NamedAgain");
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(runtime->GetLog().Count(
                  "Component type (anonymous namespace)::NamedAgain is not registered"),
              1);
    // Called for its side effect alone: a second component of the same type must not add a second
    // line.
    second->TypeName();
    EXPECT_EQ(runtime->GetLog().Count("is not registered"), 1);  // one line per type
}

TEST_F(ComponentRegistryTest, CloningANodeWithAnUnregisteredComponentFails) {
    Node* original = runtime->CreateNode("Original");
    original->AddComponent<NamedAgain>();
    // A clone needs the type name of each component, so the failure shows without the test asking
    // for a name.
    runtime->Instantiate(*original);
    EXPECT_TRUE(runtime->Failed());
    EXPECT_EQ(runtime->GetLog().Count("NamedAgain is not registered"), 1);
}

}  // namespace
