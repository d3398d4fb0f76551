/*
 * Checks that a service table holds one instance per type and destroys them in reverse order of
 * installing, and that a full runtime offers its shared tools through such a table. The first test
 * uses two small types that log their own destruction; the second looks up real services and
 * checks that the count of systems stays the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animation/AnimationProperties.h"
#include "engine/Core/ServiceTable.h"
#include "engine/UI/CanvasRegistry.h"
#include "engine/UI/Fonts.h"
#include "support/engine/EngineRuntime.h"

using namespace Engine;

namespace {

// The destructors below write through this without a null check, so it must point at a live list
// whenever a First or Second ends.
std::vector<std::string>* g_gone = nullptr;

struct First {
    explicit First(int v) : value(v) {}
    ~First() { g_gone->push_back("first"); }
    int value;
};
struct Second {
    ~Second() { g_gone->push_back("second"); }
};

TEST(ServiceTable, FindsEachTypesOneInstanceAndEndsThemInReverse) {
    std::vector<std::string> gone;
    g_gone = &gone;
    {
        // The inner scope ends the table while the list is still alive, so the order of
        // destruction can be read afterwards.
        ServiceTable services;
        EXPECT_EQ(services.Find<First>(), nullptr);
        First* first = services.Install<First>(7);
        // The argument 9 is dropped: the same pointer comes back and its value stays 7.
        EXPECT_EQ(services.Install<First>(9), first) << "a second install keeps the first";
        EXPECT_EQ(services.Find<First>()->value, 7);
        EXPECT_EQ(services.Find<Second>(), nullptr);
        Second* second = services.Install<Second>();
        EXPECT_EQ(services.Find<Second>(), second);
        EXPECT_EQ(services.Count(), 2u);
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"second", "first"}));
    g_gone = nullptr;
}

TEST(ServiceTable, TheEnginesSharedToolsAreServicesNotPhasedSystems) {
    auto runtime = TestSupport::MakeEngineRuntime();
    // Taken before any lookup, so a tool that was added as a system on first use would show up in
    // the last check.
    const size_t systems = runtime->SystemCount();
    EXPECT_NE(UI::Fonts::Of(*runtime), nullptr);
    EXPECT_EQ(UI::Fonts::Of(*runtime), runtime->Services().Find<UI::Fonts>());
    EXPECT_NE(UI::CanvasRegistry::Of(*runtime), nullptr);
    EXPECT_NE(Animation::AnimationProperties::Of(*runtime), nullptr);
    EXPECT_NE(Animation::AnimationProperties::Of(*runtime)->Find("Image.color"), nullptr)
        << "every module adds its properties to the one service";
    EXPECT_EQ(runtime->SystemCount(), systems) << "looking them up adds nothing";
}

}  // namespace
