/*
 * Checks a bag that owns a group of subscriptions and ends them together. End is final, so
 * whatever is added afterwards is ended at once, whereas Clear ends the present contents and
 * leaves the bag usable. Leaving scope also ends what the bag holds. The shared counter shows
 * whether a handler was still called after that.
 */
#include <gtest/gtest.h>

#include "engine/Reactive/Subject.h"
#include "engine/Reactive/SubscriptionBag.h"

using namespace Engine::Reactive;

namespace {

class SubscriptionBagTest : public ::testing::Test {
protected:
    Subscription Listen(SubscriptionBag& bag) {
        return subject.AsObservable().Subscribe(bag, [this](const int&) { ++heard; });
    }
    // Held by a bag of its own, so the test decides which bag to add it to.
    Subscription Listen() { return Listen(_spare); }
    // Declared before the subject and so destroyed after it; its subscriptions may end when the
    // subject is already gone.
    SubscriptionBag _spare;
    Subject<int> subject;
    int heard = 0;
};

TEST_F(SubscriptionBagTest, EndingTheBagEndsWhatItHolds) {
    SubscriptionBag bag;
    // The first goes straight into the bag under test, the second is held by the spare bag and
    // added next. Either way in must be covered by End.
    Subscription a = Listen(bag), b = Listen();
    bag.Add(b);
    bag.End();
    subject.OnNext(1);
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(a.IsEnded() && b.IsEnded());
    EXPECT_TRUE(bag.IsEnded());
}

TEST_F(SubscriptionBagTest, AnEndedBagEndsWhateverIsAddedLaterAtOnce) {
    SubscriptionBag bag;
    bag.End();
    Subscription late = Listen(bag);
    EXPECT_TRUE(late.IsEnded());
    subject.OnNext(1);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(bag.Count(), 0u);
}

TEST_F(SubscriptionBagTest, ClearEndsWhatItHoldsAndStaysUsable) {
    SubscriptionBag bag;
    Subscription first = Listen();
    bag.Add(first);
    bag.Clear();
    EXPECT_TRUE(first.IsEnded());
    EXPECT_FALSE(bag.IsEnded());
    Subscription second = Listen();
    bag.Add(second);
    EXPECT_FALSE(second.IsEnded());
    subject.OnNext(1);
    // Counts 1 and not 2, because the subscription that was cleared stays ended.
    EXPECT_EQ(heard, 1);
}

TEST_F(SubscriptionBagTest, GoingOutOfScopeEnds) {
    Subscription s = Listen();
    {
        SubscriptionBag bag;
        bag.Add(s);
    }
    // The handle and the spare bag both still hold it, so only the inner bag's destruction can
    // have ended it.
    EXPECT_TRUE(s.IsEnded());
}

TEST_F(SubscriptionBagTest, ClearingFromInsideADeliveryIsSafe) {
    SubscriptionBag bag;
    // Runs first and ends both its own subscription and the listener added below, before value 1
    // gets to that one.
    subject.AsObservable().Subscribe(bag, [&](const int&) { bag.Clear(); });
    Listen(bag);
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST_F(SubscriptionBagTest, LongLivedBagDropsSubscriptionsThatEndedOnTheirOwn) {
    SubscriptionBag bag;
    for (int i = 0; i < 1000; ++i) {
        Subscription s = Listen();
        bag.Add(s);
        s.End();
    }
    // All 1000 were live when added and ended right after. The bag has to shed them as it goes, or
    // a bag that lives long would grow without limit.
    EXPECT_LT(bag.Count(), 64u);
}

}  // namespace
