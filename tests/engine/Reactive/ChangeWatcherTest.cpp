#include "../Core/TestComponents.h"

using namespace Engine;
using namespace Engine::Reactive;
using namespace CoreTests;

namespace {

class ChangeWatcherTest : public CoreTest {};

TEST_F(ChangeWatcherTest, FirstSampleAtOnceThenEveryChangeOncePerFrame) {
    int value = 1;
    int samples = 0;
    std::vector<int> heard;
    auto s = runtime
                 ->WatchChanges<int>([&] {
                     ++samples;
                     return value;
                 })
                 .Subscribe([&](const int& v) { heard.push_back(v); });
    EXPECT_EQ(heard, std::vector<int>{1});
    runtime->Step(0.01f);  // unchanged: nothing
    value = 2;
    value = 3;  // two changes between samples: one emission, of the last
    runtime->Step(0.01f);
    value = 2;
    runtime->Step(0.01f);
    EXPECT_EQ(heard, (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(samples, 4);
    s.End();
    value = 9;
    runtime->Step(0.01f);
    EXPECT_EQ(samples, 4);
}

// Counts up in OnFrame; its watcher samples the count after the frame hooks.
class Counter : public Component {
public:
    int count = 0;
    std::vector<int> seen;
    void OnStart() override {
        GetRuntime()
            .WatchChanges<int>([this] { return count; })
            .Subscribe(GetNode(), [this](const int& v) { seen.push_back(v); });
    }
    void OnFrame() override { ++count; }
};

TEST_F(ChangeWatcherTest, SamplesAfterTheFrameHooksAndEndsWithItsNode) {
    Node* node = runtime->CreateNode("counter");
    auto* counter = node->AddComponent<Counter>();
    runtime->Step(0.01f);  // start: first sample 0, then the frame hook makes it 1
    runtime->Step(0.01f);
    EXPECT_EQ(counter->seen, (std::vector<int>{0, 1, 2}));
    runtime->Destroy(node);
    runtime->Step(0.01f);
    // Sampling the destroyed counter would read freed memory (ASan).
    runtime->Step(0.01f);
    runtime->Step(0.01f);
}

}  // namespace
