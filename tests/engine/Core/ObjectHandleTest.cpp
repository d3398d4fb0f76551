/*
 * Checks that handles and refs to an object read it while it lives and read null once it is gone,
 * however they were obtained. A table of ways to make a handle feeds two tests with opposite
 * orders of death: in one the object goes first, in the other the holder does. The remaining tests
 * cover comparison, empty handles and the typed refs, which share liveness with the object's own
 * handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

using namespace Engine;

namespace {

// Every way a holder comes by a handle. Under AddressSanitizer a record freed while one of
// them still holds it, or never freed once all are gone, fails the suite.
struct HolderCase {
    const char* name;
    std::function<ObjectHandle(const ObjectHandle&)> make;
};

// Each entry takes a handle on the object under test and must return one on that same object,
// whatever its holder held in between.
const std::vector<HolderCase>& HolderCases() {
    static const std::vector<HolderCase> cases = {
        {"copied", [](const ObjectHandle& h) { return ObjectHandle(h); }},
        {"moved from a copy",
         [](const ObjectHandle& h) {
             ObjectHandle copy(h);
             return ObjectHandle(std::move(copy));
         }},
        {"copy-assigned over another object's",
         [](const ObjectHandle& h) {
             Object other;
             // This handle is replaced while the other object still lives, and that object then
             // dies on return, so its record loses the outside holder first and the owner last.
             ObjectHandle held = other.Handle();
             held = h;
             return held;
         }},
        {"move-assigned over another object's",
         [](const ObjectHandle& h) {
             Object other;
             ObjectHandle held = other.Handle();
             ObjectHandle copy(h);
             held = std::move(copy);
             return held;
         }},
        {"assigned to itself",
         [](const ObjectHandle& h) {
             ObjectHandle held(h);
             ObjectHandle& alias = held;
             held = alias;
             // After a self-move the handle must still hold its object; many standard types
             // promise no particular value here, so this is a stricter rule.
             held = std::move(alias);
             return held;
         }},
    };
    return cases;
}

TEST(ObjectHandleTest, AHolderReadsTheObjectUntilItDiesAndOutlivesIt) {
    for (const auto& c : HolderCases()) {
        SCOPED_TRACE(c.name);
        auto object = std::make_unique<Object>();
        // The handle passed in is a temporary that ends with this statement, so from here on held
        // stands on its own.
        ObjectHandle held = c.make(object->Handle());
        ObjectHandle early = object->Handle();
        EXPECT_EQ(held.Target(), object.get());
        EXPECT_TRUE(held == object->Handle());

        object.reset();
        EXPECT_EQ(held.Target(), nullptr);
        EXPECT_EQ(early.Target(), nullptr);
        // A handle's truth says that it was given an object, not that the object still lives; only
        // Target() tells that.
        EXPECT_TRUE(held) << "still a handle on the object that was";
        EXPECT_TRUE(held == early);
        // Giving up one handle empties that one alone, and held must go on reading null from the
        // record they shared.
        early.Reset();
        EXPECT_FALSE(early);
        EXPECT_EQ(held.Target(), nullptr);
    }
}

TEST(ObjectHandleTest, HoldersThatGoFirstLeaveTheObjectItsOwn) {
    for (const auto& c : HolderCases()) {
        SCOPED_TRACE(c.name);
        Object object;
        { ObjectHandle held = c.make(object.Handle()); }
        // The holder is already gone here, so this shows that its release did not take the record
        // away from the living object.
        EXPECT_EQ(object.Handle().Target(), &object);
        ObjectHandle again = object.Handle();
        EXPECT_EQ(again.Target(), &object);
    }
}

TEST(ObjectHandleTest, HandlesOfTwoObjectsDifferAndEmptyOnesAgree) {
    Object a, b;
    EXPECT_FALSE(a.Handle() == b.Handle());
    ObjectHandle none, alsoNone;
    EXPECT_FALSE(none);
    EXPECT_EQ(none.Target(), nullptr);
    EXPECT_TRUE(none == alsoNone);
    EXPECT_FALSE(none == a.Handle());
}

TEST(ObjectHandleTest, RefsCopiedAndResetKeepReadingRight) {
    auto object = std::make_unique<Object>();
    Ref<Object> first(object.get());
    Ref<Object> copy = first;
    Ref<Object> moved = std::move(copy);
    Ref<Object> reset(object.get());
    reset.Reset();
    EXPECT_EQ(first.Get(), object.get());
    EXPECT_EQ(moved.Get(), object.get());
    EXPECT_FALSE(reset);
    EXPECT_TRUE(first.Liveness() == object->Handle());

    object.reset();
    // Unlike a plain handle, a ref turns false as soon as its object dies, though the handle
    // inside it can still be asked.
    EXPECT_FALSE(first);
    EXPECT_FALSE(moved);
    EXPECT_EQ(first.Liveness().Target(), nullptr);
}

}  // namespace
