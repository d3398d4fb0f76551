/*
 * Checks a value that tells its subscribers about changes. Subscribing to the value itself
 * delivers the current value at once and then the changes, while Changes() delivers only what
 * comes later. Assigning an equal value is silent. The last two tests cover lifetime and copying:
 * a stream may outlive its value, and a copy takes the value but not the subscribers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Reactive/ObservableValue.h"

using namespace Engine::Reactive;

namespace {

TEST(ObservableValue, NewSubscriberHearsTheCurrentValueThenEveryChange) {
    ObservableValue<int> money{5};
    std::vector<int> heard;
    // Hears 5 here, before any assignment; then 7 and 9 follow, and the repeated 7 is dropped.
    auto s = money.Subscribe([&](const int& v) { heard.push_back(v); });
    money = 7;
    money.SetValue(7);  // equal: nobody is told
    money = 9;
    EXPECT_EQ(heard, (std::vector<int>{5, 7, 9}));
    EXPECT_EQ(money.Value(), 9);
    s.End();
    money = 10;
    EXPECT_EQ(heard.size(), 3u);
}

TEST(ObservableValue, ChangesLeaveOutTheCurrentValue) {
    ObservableValue<bool> flag;
    std::vector<bool> heard;
    auto s = flag.Changes().Subscribe([&](const bool& v) { heard.push_back(v); });
    // The flag starts as false, so this is no change. Only the switch to true is heard.
    flag = false;
    flag = true;
    EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST(ObservableValue, StreamOfAGoneValueSubscribesToNothing) {
    auto value = std::make_unique<ObservableValue<int>>(3);
    // The stream does not keep the value alive; it has to notice that the value is gone when
    // someone subscribes.
    Observable<int> stream = value->AsObservable();
    value.reset();
    int calls = 0;
    // Reading the gone value would be a use after free (ASan).
    auto s = stream.Subscribe([&](const int&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(s.IsEnded());
}

TEST(ObservableValue, CopiesAreIndependent) {
    ObservableValue<int> a{1};
    std::vector<int> heard;
    auto sa = a.Subscribe([&](const int& v) { heard.push_back(v); });
    ObservableValue<int> b = a;
    // The subscriber of a must not hear this: heard stays at the single 1 it got on subscribing.
    b = 2;
    EXPECT_EQ(a.Value(), 1);
    EXPECT_EQ(heard, std::vector<int>{1});
    std::vector<int> heardB;
    // Starts with 2, the value b holds by now, not the 1 it was copied with.
    auto sb = b.Subscribe([&](const int& v) { heardB.push_back(v); });
    b = 3;
    EXPECT_EQ(heardB, (std::vector<int>{2, 3}));
    EXPECT_EQ(heard, std::vector<int>{1});
}

}  // namespace
