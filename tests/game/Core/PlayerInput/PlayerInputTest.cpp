#include <gtest/gtest.h>

#include "Core/PlayerInput/PlayerInput.h"
#include "engine/Core/Runtime.h"
#include "engine/Input/Pointer.h"
#include "support/TestRuntime.h"

using Core::PlayerInput::PlayerInput;

namespace {

class PlayerInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        node = runtime->CreateNode("Input");
        input = std::make_unique<PlayerInput>(node);
        input->IsPressed().Subscribe(*node, [this](const bool& v) { heard.push_back(v); });
    }
    Engine::Input::Pointer& Pointer() { return *runtime->GetSystem<Engine::Input::Pointer>(); }
    void Step() { runtime->Step(1.0f / 60.0f); }

    std::unique_ptr<Engine::Runtime> runtime = TestSupport::MakeRuntime();
    Engine::Node* node = nullptr;
    // Before the input: its destructor still tells its subscribers (IsPressed := false).
    std::vector<bool> heard;
    std::unique_ptr<PlayerInput> input;
};

TEST_F(PlayerInputTest, TrueFromPressToRelease) {
    Pointer().QueuePress({10, 10});
    Step();
    EXPECT_TRUE(input->IsPressed().Value());
    Step();
    EXPECT_TRUE(input->IsPressed().Value());
    Pointer().QueueRelease({10, 10});
    Step();
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerInputTest, PressAndReleaseInOneFrameEndsFalse) {
    Pointer().QueuePress({10, 10});
    Pointer().QueueRelease({10, 10});
    Step();
    EXPECT_FALSE(input->IsPressed().Value());
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
}

TEST_F(PlayerInputTest, PressWhileHeldSetsTrueAgain) {
    Pointer().QueuePress({10, 10});
    Step();
    Pointer().QueuePress({30, 30});  // a second touch reported as a new press
    Step();
    EXPECT_TRUE(input->IsPressed().Value());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));  // the same value again tells nobody
    // A release and a new press in one frame: the press is checked first, so it ends released.
    Pointer().QueueRelease({30, 30});
    Pointer().QueuePress({40, 40});
    Step();
    EXPECT_FALSE(input->IsPressed().Value());
}

TEST_F(PlayerInputTest, NothingChangesOnceItsNodeIsDestroyed) {
    Pointer().QueuePress({10, 10});
    Step();
    runtime->Destroy(node);
    Step();
    Pointer().QueueRelease({10, 10});
    Step();
    EXPECT_TRUE(input->IsPressed().Value());
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(PlayerInputTest, GoingAwayTellsReleasedAndStopsItsChecks) {
    Pointer().QueuePress({10, 10});
    Step();
    input.reset();
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    Pointer().QueueRelease({10, 10});
    Step();  // the per-frame checks ended with the object: nothing calls into it
}

}  // namespace
