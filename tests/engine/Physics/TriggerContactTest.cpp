#include "PhysicsFixture.h"

namespace PhysicsTests {
namespace {

using Lines = std::vector<std::string>;

// A car body with two part boxes two units apart along z, and a gate trigger at z 4
// (spanning z 3.5 to 4.5). Placing the car at z 3.5 puts only Front in the gate.
class TriggerContactTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        car = Body("Car", {0, 0, 0}, false);
        front = Box("Front", {0, 0, 1}, glm::vec3(1.0f), car);
        back = Box("Back", {0, 0, -1}, glm::vec3(1.0f), car);
        gate = Trigger("Gate", {0, 0, 4}, {2, 2, 1});
    }
    void PlaceCar(float z) {
        car->SetPosition({0, 0, z});
        runtime->Step(kStep);
    }
    Node* car = nullptr;
    Node* front = nullptr;
    Node* back = nullptr;
    Node* gate = nullptr;
};

TEST_F(TriggerContactTest, GateHearsEachCarPartOnceAndEveryStepWhileInside) {
    Lines enters, stays;
    Log(ColliderOf(gate)->TriggerEnter(), enters);
    Log(ColliderOf(gate)->TriggerStay(), stays);

    PlaceCar(3.5f);  // Front inside
    EXPECT_EQ(enters, Lines{"Gate<Front"});
    EXPECT_EQ(stays, Lines{"Gate<Front"});
    Frames(3);
    EXPECT_EQ(enters, Lines{"Gate<Front"});
    EXPECT_EQ(stays.size(), 4u);

    PlaceCar(5.5f);  // Front out, Back in
    PlaceCar(3.5f);  // Front again: it had left, so it enters again
    EXPECT_EQ(enters, (Lines{"Gate<Front", "Gate<Back", "Gate<Front"}));
}

TEST_F(TriggerContactTest, CarNodeAndPartHearTheGateTheyTouch) {
    Lines atCar, atFront, atBack;
    Log(world->TriggerEnter(*car), atCar);
    Log(ColliderOf(front)->TriggerEnter(), atFront);
    Log(ColliderOf(back)->TriggerEnter(), atBack);
    PlaceCar(3.5f);
    EXPECT_EQ(atCar, Lines{"Front<Gate"});
    EXPECT_EQ(atFront, Lines{"Front<Gate"});
    EXPECT_TRUE(atBack.empty());
}

TEST_F(TriggerContactTest, DeliveryOrderIsStableTriggerSideFirst) {
    Node* second = Trigger("Second", {0, 0, 2}, {2, 2, 5});  // spans both parts
    gate->SetPosition({0, 0, 0.5f});
    gate->GetComponent<BoxCollider>()->SetSize({2, 2, 4});  // spans both parts too
    Lines log;
    Log(ColliderOf(gate)->TriggerEnter(), log, "g:");
    Log(ColliderOf(second)->TriggerEnter(), log, "s:");
    Log(world->TriggerEnter(*car), log, "car:");
    PlaceCar(0.5f);
    // Pairs in creation order of their colliders (Front, Back, Gate, Second).
    EXPECT_EQ(log, (Lines{"g:Gate<Front", "car:Front<Gate", "s:Second<Front", "car:Front<Second",
                          "g:Gate<Back", "car:Back<Gate", "s:Second<Back", "car:Back<Second"}));
}

struct LeaveCase {
    const char* name;
    void (*leave)(Node* part);
    void (*back)(Node* part);
};

class LeavingTriggerTest : public TriggerContactTest,
                           public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTriggerTest, PartLeavesTheGateAndEntersAgainWhenBack) {
    Lines enters, stays;
    Log(ColliderOf(gate)->TriggerEnter(), enters);
    Log(ColliderOf(gate)->TriggerStay(), stays);
    PlaceCar(3.5f);
    GetParam().leave(front);
    Frames(3);
    EXPECT_EQ(enters, Lines{"Gate<Front"});
    EXPECT_EQ(stays, Lines{"Gate<Front"});
    GetParam().back(front);
    Frames(1);
    EXPECT_EQ(enters, (Lines{"Gate<Front", "Gate<Front"}));
    EXPECT_EQ(stays.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTriggerTest,
    ::testing::Values(LeaveCase{"ColliderDisabled",
                                [](Node* n) { n->GetComponent<BoxCollider>()->SetEnabled(false); },
                                [](Node* n) { n->GetComponent<BoxCollider>()->SetEnabled(true); }},
                      LeaveCase{"NodeDeactivated", [](Node* n) { n->SetActive(false); },
                                [](Node* n) { n->SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContactTest, HandlerSwitchingOffThePartStopsTheRestOfItsDelivery) {
    Lines atCar;
    ColliderOf(gate)->TriggerEnter().Subscribe(
        listening, [](const Contact& c) { c.OtherNode()->SetActive(false); });
    Log(world->TriggerEnter(*car), atCar);
    PlaceCar(3.5f);
    EXPECT_TRUE(atCar.empty());
    EXPECT_FALSE(ColliderOf(front)->InWorld());
}

TEST_F(TriggerContactTest, DestroyedPartIsNeverHeardAgain) {
    Lines stays;
    Log(ColliderOf(gate)->TriggerStay(), stays);
    PlaceCar(3.5f);
    Ref<Node> part(front);
    ColliderOf(gate)->TriggerStay().Subscribe(listening, [this](const Contact& c) {
        runtime->Destroy(c.OtherNode());  // deferred to the end of the frame
    });
    Frames(3);
    EXPECT_FALSE(part);
    EXPECT_EQ(stays.size(), 2u);  // the placing step and the step of the destroy
    EXPECT_EQ(BodyOf(car)->Colliders().size(), 1u);
}

TEST_F(TriggerContactTest, ContactNamesTheBodyOfTheOtherCollider) {
    std::vector<Contact> contacts;
    ColliderOf(gate)->TriggerEnter().Subscribe(listening,
                                               [&](const Contact& c) { contacts.push_back(c); });
    PlaceCar(3.5f);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].collider.Get(), ColliderOf(gate));
    EXPECT_EQ(contacts[0].other.Get(), ColliderOf(front));
    EXPECT_EQ(contacts[0].otherBody.Get(), BodyOf(car));
}

// A pair needs a body on at least one side; a body's own trigger does not hear the body.
TEST_F(TriggerContactTest, StaticPairsAndABodysOwnTriggerAreSilent) {
    Node* wall = Box("Wall", {1.2f, 0, 4});  // static, in the gate, beside the car's path
    Node* sensor = Box("Sensor", {0, 0, 0}, glm::vec3(3.0f), car, true);  // overlaps both parts
    Lines heard;
    Log(ColliderOf(gate)->TriggerStay(), heard);
    Log(ColliderOf(sensor)->TriggerStay(), heard);
    Log(ColliderOf(wall)->TriggerStay(), heard);
    Frames(2);
    EXPECT_TRUE(heard.empty());
    PlaceCar(3.5f);  // now the car's sensor is in the gate and around the wall
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard,
              (Lines{"Gate<Front", "Gate<Sensor", "Sensor<Gate", "Sensor<Wall", "Wall<Sensor"}));
}

TEST_F(TriggerContactTest, TriggerCarriedByAKinematicBodyFollowsIt) {
    Node* pickup = Body("Pickup", {10, 0, 0}, false, true);
    Box("Zone", {0, 0, 0}, glm::vec3(1.0f), pickup, true);
    Lines heard;
    Log(world->TriggerEnter(*pickup), heard);
    Frames(1);
    pickup->SetPosition({0, 0, 1});  // onto the parked car's Front
    Frames(1);
    EXPECT_EQ(heard, Lines{"Zone<Front"});
}

}  // namespace
}  // namespace PhysicsTests
