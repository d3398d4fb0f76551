/*
 * Checks the handle to a subscription. Copies, moved handles and assigned ones all stand for the
 * same subscription, so ending it through one ends it for the others and the end action runs once.
 * Dropping handles does not end anything; that takes an explicit End.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/Reactive/MakeSubscription.h"
#include "engine/Reactive/Subscription.h"

using namespace Engine::Reactive;

namespace {

TEST(SubscriptionTest, CopiesShareOneSubscriptionWhoseEndRunsOnce) {
    int ends = 0;
    Subscription copied, assigned;
    {
        Subscription original = MakeSubscription([&ends] { ++ends; });
        copied = original;
        Subscription moved(std::move(original));
        assigned = moved;
        assigned = copied;  // the same subscription again: nothing changes
    }
    EXPECT_FALSE(copied.IsEnded());
    assigned.End();
    copied.End();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(copied.IsEnded() && assigned.IsEnded());
}

TEST(SubscriptionTest, DroppingEveryHandleDoesNotEndIt) {
    int ends = 0;
    {
        Subscription s = MakeSubscription([&ends] { ++ends; });
    }
    EXPECT_EQ(ends, 0);
    // A handle that never had a subscription counts as ended.
    EXPECT_TRUE(Subscription().IsEnded());
    EXPECT_TRUE(Subscription::Ended().IsEnded());
}

TEST(SubscriptionTest, AnEndActionMayDropTheHandleThatEndsIt) {
    int ends = 0;
    auto* held = new Subscription();
    *held = MakeSubscription([&] {
        ++ends;
        // Deletes the handle whose End is still running, so End must not touch its own handle once
        // the action has been called.
        delete held;
    });
    held->End();
    EXPECT_EQ(ends, 1);
}

}  // namespace
