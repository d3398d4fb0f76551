/*
 * Checks how a subject passes values to its subscribers and what happens when the set of
 * subscribers changes during a delivery. OnNext calls the handlers in the order they subscribed;
 * one added meanwhile waits for the next value, and one ended meanwhile is skipped. The later
 * tests cover the First, Where and Select operators, and streams that outlive their subject.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Subject.h"
#include "engine/Reactive/SubscriptionBag.h"

using namespace Engine::Reactive;

namespace {

TEST(Subject, DeliversInSubscriptionOrder) {
    Subject<int> subject;
    std::vector<std::string> heard;
    SubscriptionBag bag;
    for (const char* name : {"a", "b", "c"})
        subject.AsObservable().Subscribe(
            bag, [&heard, name](const int& v) { heard.push_back(name + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

TEST(Subject, SubscriberAddedDuringDeliveryHearsTheNextValueOnly) {
    Subject<int> subject;
    std::vector<int> late;
    // Declared after late, so it is destroyed first and the handler cannot write into a list that
    // is gone.
    ScopedSubscription added;
    auto adding = subject.AsObservable().Subscribe([&](const int&) {
        // An empty ScopedSubscription counts as ended, so the first value adds the subscriber and
        // the second finds it in place.
        if (added.IsEnded())
            added = subject.AsObservable().Subscribe([&](const int& v) { late.push_back(v); });
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Subject, SubscriberEndedDuringDeliveryHearsNothingMore) {
    Subject<int> subject;
    ScopedSubscription second;
    int secondHeard = 0;
    // Subscribed before the second handler, so it runs first and ends the other one before its
    // turn for the same value. On value 2 it ends it again, which does nothing.
    auto first = subject.AsObservable().Subscribe([&](const int&) { second.End(); });
    second = subject.AsObservable().Subscribe([&](const int&) { ++secondHeard; });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(secondHeard, 0);
    EXPECT_EQ(subject.SubscriberCount(), 1u);
}

TEST(Subject, HandlerMayEndItsOwnSubscriptionAndGoOn) {
    Subject<int> subject;
    // Shared, because the handler needs a handle to a subscription that exists only after
    // Subscribe returns.
    auto self = std::make_shared<ScopedSubscription>();
    std::vector<std::string> heard;
    const std::string name = "a handler with a name long enough to live on the heap";
    // The handler's captures must outlive its own End(); a freed capture shows under ASan.
    *self = subject.AsObservable().Subscribe([self, name, &heard](const int& v) {
        // The lines below still read name and heard although the subscription is over, so the
        // subject has to keep the running handler alive until it returns.
        self->End();
        heard.push_back(name + std::to_string(v));
    });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(heard, std::vector<std::string>{name + "1"});
}

TEST(Subject, FirstPassesOneValueThenEnds) {
    Subject<int> subject;
    std::vector<int> heard;
    auto s = subject.AsObservable().First().Subscribe([&](const int& v) { heard.push_back(v); });
    subject.OnNext(4);
    subject.OnNext(5);
    EXPECT_EQ(heard, std::vector<int>{4});
    EXPECT_TRUE(s.IsEnded());
    // First also lets go of the subject, so a passed value leaves no idle subscriber behind.
    EXPECT_EQ(subject.SubscriberCount(), 0u);
}

TEST(Subject, WhereAndSelectNarrowAndMap) {
    Subject<int> subject;
    std::vector<std::string> heard;
    auto s = subject.AsObservable()
                 .Where([](const int& v) { return v % 2 == 0; })
                 .Select([](const int& v) { return "#" + std::to_string(v); })
                 .Subscribe([&](const std::string& v) { heard.push_back(v); });
    for (int i = 1; i <= 5; ++i) subject.OnNext(i);
    s.End();
    // An even number the filter would let through, so only the ended subscription keeps it out.
    subject.OnNext(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"#2", "#4"}));
}

TEST(Subject, ObservableOfAGoneSubjectGivesAnEndedSubscription) {
    auto subject = std::make_unique<Subject<int>>();
    // Holds no ownership of the subject, so it can be asked for a subscription after the subject
    // is gone.
    Observable<int> stream = subject->AsObservable();
    auto before = stream.Subscribe([](const int&) {});
    subject.reset();
    EXPECT_TRUE(stream.Subscribe([](const int&) {}).IsEnded());
    before.End();  // ending after the subject went is harmless
    EXPECT_TRUE(before.IsEnded());
}

}  // namespace
