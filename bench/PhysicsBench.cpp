// A level-sized world stepped through our physics layer and through raw Bullet set up the
// same way, in one run. Raw Bullet reads its trigger contacts two ways: a contact test per
// trigger after the step (our layer's design, which it keeps for its rules: contacts at the
// poses after the step), and the cheap way, from the persistent manifolds the step itself made
// (the triggers then make broadphase pairs, and a contact is seen at the poses before the
// step). Before timing, each side drives a lap and counts its trigger enters (a trigger and a
// box of the car or a piece starting to touch), and the step at which the car first touches
// each trigger: these must agree on every side until the cars part (see CompareFirstTouches);
// the program fails when they do not. The last line
// printed is "ratio: X", ours over raw (contact tests), per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "BenchSupport.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/Player.h"
#include "app/GameRegistration.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsRegistration.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kObstacles = 40;
constexpr int kPieces = 10;
constexpr int kRows = 2;
constexpr int kColumns = 5;
constexpr float kCarSpeed = 10.0f;
constexpr int kLapSteps = 600;  // the car goes back to the start after this many steps

// The level: a long road along +z; each obstacle is a solid block beside the road and a
// trigger volume across it; the car (ten part boxes in a 2 x 5 grid) drives through them
// and shoves loose pieces lying on the road.
glm::vec3 ObstacleBlock(int i) {
    return {3.0f, 0.5f, 10.0f + 5.0f * i};
}
glm::vec3 ObstacleTrigger(int i) {
    return {0.0f, 1.5f, 10.0f + 5.0f * i};
}
glm::vec3 TriggerSize() {
    return {4.0f, 3.0f, 1.0f};
}
glm::vec3 PieceStart(int i) {
    return {0.0f, 0.25f, 12.5f + 20.0f * i};
}
glm::vec3 PartOffset(int row, int column) {
    return {0.0f, 1.0f * row, 1.0f * column - 2.0f};
}
constexpr float kPartSize = 0.9f;
constexpr float kPieceSize = 0.5f;
const glm::vec3 kCarStart{0.0f, 0.5f, 0.0f};
const glm::vec3 kGroundCenter{0.0f, -0.5f, 200.0f};
const glm::vec3 kGroundSize{10.0f, 1.0f, 440.0f};

// ---- through our layer ----------------------------------------------------------------------

using namespace Engine;

// Drives like the game's car: straight along +z at a set speed.
class Driver : public Component {
public:
    Ref<Physics::RigidBody> body;
    void OnPhysicsStep() override {
        glm::vec3 v = body->Velocity();
        body->SetVelocity({0.0f, v.y, kCarSpeed});
    }
};

struct OurLevel {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    Node* car = nullptr;
    std::vector<Node*> pieces;
    int64_t contacts = 0;
    int64_t carContacts = 0;  // of the car's boxes alone
    int steps = 0;            // steps taken, for carFirstEnter
    std::vector<int> carFirstEnter = std::vector<int>(kObstacles, -1);  // by trigger
    Reactive::SubscriptionBag subscriptions;

    OurLevel() {
        Physics::RegisterTypes(*runtime);
        Box("Ground", kGroundCenter, kGroundSize, nullptr, false);
        for (int i = 0; i < kObstacles; ++i) {
            Box("Block", ObstacleBlock(i), glm::vec3(1.0f), nullptr, false);
            Node* trigger = Box("Trigger", ObstacleTrigger(i), TriggerSize(), nullptr, true);
            trigger->GetComponent<Physics::BoxCollider>()->TriggerEnter().Subscribe(
                subscriptions, [this, i](const Physics::Contact& c) {
                    ++contacts;
                    if (!c.otherBody || c.otherBody->NodePtr() != car) return;
                    ++carContacts;
                    if (carFirstEnter[i] < 0) carFirstEnter[i] = steps;
                });
        }
        car = runtime->CreateNode("Car");
        car->SetPosition(kCarStart);
        auto* body = car->AddComponent<Physics::RigidBody>();
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                Box("Part", PartOffset(row, column), glm::vec3(kPartSize), car, false);
        car->AddComponent<Driver>()->body = body;
        for (int i = 0; i < kPieces; ++i) {
            Node* piece = Box("Piece", PieceStart(i), glm::vec3(kPieceSize), nullptr, false);
            piece->AddComponent<Physics::RigidBody>()->SetMass(0.2f);
            pieces.push_back(piece);
        }
        runtime->Step(0.0f);  // start steps
    }
    Node* Box(const char* name, const glm::vec3& at, const glm::vec3& size, Node* parent,
              bool trigger) {
        Node* node = runtime->CreateNode(name, parent);
        node->SetLocalPosition(at);
        auto* box = node->AddComponent<Physics::BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return node;
    }
    void Reset() {
        Place(car, kCarStart);
        for (int i = 0; i < kPieces; ++i) Place(pieces[i], PieceStart(i));
    }
    static void Place(Node* node, const glm::vec3& at) {
        node->SetPosition(at);
        node->SetRotation(glm::quat(1, 0, 0, 0));
        auto* body = node->GetComponent<Physics::RigidBody>();
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
};

void BM_OurLayer(benchmark::State& state) {
    OurLevel level;
    int64_t steps = 0;
    for (auto _ : state) {
        level.runtime->Step(kStep);  // exactly one physics step
        if (++steps % kLapSteps == 0) level.Reset();
    }
    state.counters["enters/lap"] = benchmark::Counter(static_cast<double>(level.contacts) *
                                                      kLapSteps / static_cast<double>(steps));
}

// ---- raw Bullet -------------------------------------------------------------------------------

// The same groups as our layer: triggers make no broadphase pairs and are found by contact
// tests; static boxes sleep; kinematic-static pairs are skipped.
constexpr int kDynamic = 1, kStatic = 4, kTrigger = 8, kQuery = 32;

// Which (trigger, object, compound child) pairs touch, step after step, and how many of them
// started to: kept buffers, so a steady step allocates nothing.
class EnterCounter {
public:
    struct Key {
        const void* trigger;
        const void* object;
        int child;
        auto operator<=>(const Key&) const = default;
    };
    int64_t enters = 0;
    int64_t carEnters = 0;  // of `car`'s boxes alone
    const void* car = nullptr;
    int step = 0;                              // set from outside, for carFirstEnter
    std::map<const void*, int> carFirstEnter;  // by trigger: the step the car first touched it

    EnterCounter() {
        _current.reserve(256);
        _previous.reserve(256);
    }
    void Begin() { _current.clear(); }
    const std::vector<Key>& Touching() const { return _previous; }
    void Touch(const Key& key) { _current.push_back(key); }
    void End() {
        std::sort(_current.begin(), _current.end());
        _current.erase(std::unique(_current.begin(), _current.end()), _current.end());
        size_t i = 0;
        for (const Key& k : _current) {
            while (i < _previous.size() && _previous[i] < k) ++i;
            if (i == _previous.size() || _previous[i] != k) {
                ++enters;
                if (k.object != car) continue;
                ++carEnters;
                carFirstEnter.emplace(k.trigger, step);
            }
        }
        _previous.swap(_current);
    }

private:
    std::vector<Key> _current, _previous;
};

struct TouchCounter : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    EnterCounter* enters = nullptr;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int ia,
                             const btCollisionObjectWrapper* b, int, int ib) override {
        if (p.getDistance() > 0.0f) return 0.0f;
        auto touch = a->getCollisionObject() == self ? std::make_pair(b->getCollisionObject(), ib)
                                                     : std::make_pair(a->getCollisionObject(), ia);
        const int child = touch.first->getCollisionShape()->isCompound() ? touch.second : -1;
        enters->Touch({self, touch.first, child});
        return 0.0f;
    }
};

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

// A raw Bullet world set up as the engine's is, with what it owns.
struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> triggers;

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
};

// How raw Bullet reads trigger contacts.
enum class Reading { ContactTests, Manifolds };

struct RawLevel : RawWorld {
    btRigidBody* car = nullptr;
    std::vector<btRigidBody*> pieces;
    std::vector<btTransform> poses;  // what a renderer would read back
    Reading reading;
    EnterCounter enters;

    explicit RawLevel(Reading how) : reading(how) {
        AddStatic(kGroundCenter, kGroundSize, false);
        for (int i = 0; i < kObstacles; ++i) {
            AddStatic(ObstacleBlock(i), glm::vec3(1.0f), false);
            triggers.push_back(AddStatic(ObstacleTrigger(i), TriggerSize(), true));
        }
        auto compound = std::make_unique<btCompoundShape>(true, 0);
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column)
                compound->addChildShape(
                    btTransform(btQuaternion::getIdentity(), Bt(PartOffset(row, column))),
                    Box(glm::vec3(kPartSize)));
        car = AddBody(compound.get(), 1.0f, kCarStart);
        enters.car = car;
        shapes.push_back(std::move(compound));
        for (int i = 0; i < kPieces; ++i)
            pieces.push_back(AddBody(Box(glm::vec3(kPieceSize)), 0.2f, PieceStart(i)));
        poses.resize(1 + kPieces);
    }
    btBoxShape* Box(const glm::vec3& size) {
        shapes.push_back(std::make_unique<btBoxShape>(Bt(size * 0.5f)));
        return static_cast<btBoxShape*>(shapes.back().get());
    }
    btCollisionObject* AddStatic(const glm::vec3& at, const glm::vec3& size, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(Box(size));
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setActivationState(ISLAND_SLEEPING);
        // Read from manifolds, triggers pair with bodies in the broadphase.
        const int triggerMask = reading == Reading::Manifolds ? kDynamic | kQuery : kQuery;
        world.addCollisionObject(object.get(), trigger ? kTrigger : kStatic,
                                 trigger ? triggerMask : kDynamic | kQuery);
        objects.push_back(std::move(object));
        return objects.back().get();
    }
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const glm::vec3& at) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        body->setDamping(0.0f, 0.05f);
        world.addRigidBody(
            body.get(), kDynamic,
            kDynamic | kStatic | kQuery | (reading == Reading::Manifolds ? kTrigger : 0));
        btRigidBody* raw = body.get();
        objects.push_back(std::move(body));
        return raw;
    }
    void Step() {
        const btVector3 v = car->getLinearVelocity();
        car->setLinearVelocity(btVector3(0.0f, v.y(), kCarSpeed));
        car->activate();
        world.stepSimulation(kStep, 0, kStep);
        poses[0] = car->getWorldTransform();
        for (int i = 0; i < kPieces; ++i) poses[1 + i] = pieces[i]->getWorldTransform();
        DetectTriggers();
    }
    void DetectTriggers() {
        enters.Begin();
        if (reading == Reading::Manifolds)
            ReadManifolds();
        else
            RunContactTests();
        enters.End();
    }
    void RunContactTests() {
        TouchCounter counter;
        counter.m_collisionFilterGroup = kQuery;
        counter.m_collisionFilterMask = kDynamic;
        counter.enters = &enters;
        for (btCollisionObject* trigger : triggers) {
            counter.self = trigger;
            world.contactTest(trigger, counter);
        }
    }
    // What the step's narrow phase left: a manifold per touching pair (per compound child).
    void ReadManifolds() {
        btDispatcher& d = *world.getDispatcher();
        for (int i = 0; i < d.getNumManifolds(); ++i) {
            const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
            const bool firstIsTrigger =
                m->getBody0()->getBroadphaseHandle()->m_collisionFilterGroup == kTrigger;
            const bool secondIsTrigger =
                m->getBody1()->getBroadphaseHandle()->m_collisionFilterGroup == kTrigger;
            if (firstIsTrigger == secondIsTrigger) continue;
            const btCollisionObject* trigger = firstIsTrigger ? m->getBody0() : m->getBody1();
            const btCollisionObject* other = firstIsTrigger ? m->getBody1() : m->getBody0();
            for (int p = 0; p < m->getNumContacts(); ++p) {
                const btManifoldPoint& point = m->getContactPoint(p);
                if (point.getDistance() > 0.0f) continue;
                const int index = firstIsTrigger ? point.m_index1 : point.m_index0;
                enters.Touch(
                    {trigger, other, other->getCollisionShape()->isCompound() ? index : -1});
                break;
            }
        }
    }
    void Reset() {
        Place(car, kCarStart);
        for (int i = 0; i < kPieces; ++i) Place(pieces[i], PieceStart(i));
    }
    void Place(btRigidBody* body, const glm::vec3& at) {
        const btTransform pose(btQuaternion::getIdentity(), Bt(at));
        body->setWorldTransform(pose);
        body->setInterpolationWorldTransform(pose);
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->activate(true);
        world.updateSingleAabb(body);
    }
};

template <Reading how>
void BM_RawBullet(benchmark::State& state) {
    RawLevel level(how);
    int64_t steps = 0;
    for (auto _ : state) {
        level.Step();
        if (++steps % kLapSteps == 0) level.Reset();
    }
    state.counters["enters/lap"] = benchmark::Counter(static_cast<double>(level.enters.enters) *
                                                      kLapSteps / static_cast<double>(steps));
}

// Untimed, before the benchmarks: one lap from the start on each side, and the trigger
// enters each saw (all of them, and the car's alone: loose pieces shoved by the car go their
// own ways in worlds set up apart, the car's path does not). And, in the manifold world, at
// every step, the touching pairs that contact tests find just before the step (at the poses
// its narrow phase uses) against those its manifolds hold after it.
struct LapCheck {
    int64_t ours, oursCar, tests, testsCar, manifolds, manifoldsCar;
    int64_t bothSaw = 0, onlyTests = 0, onlyManifolds = 0;
    // The first step at which the two cars stand 5 cm apart along the road (the lap's length
    // when never), the triggers the car first touched before it on both sides at the very
    // same step and at different steps (must be none), and, after it, the most steps apart a
    // first touch falls and the triggers the car met on one side alone within the lap.
    int partStep = kLapSteps, sameBefore = 0, apartBefore = 0, mostStepsApartAfter = 0;
    int oneSideOnly = 0;
};

// The sides' worlds are set up alike but not bit for bit (our layer's bodies, damping and
// order of creation), so the car drifts sideways by a millimetre or two between them; where it
// shoves a loose piece, the piece and then the car go differently, and from there the car
// meets the triggers a few steps apart on the two sides, one of them reaching the last
// trigger of the lap only after the lap's end: that is all of the difference in the enter
// counts. Before that point, every first touch must fall on the same step on both sides.
constexpr float kPartedBy = 0.05f;  // along the road: the cars no longer stand together

void CompareFirstTouches(const OurLevel& ours, const RawLevel& raw, LapCheck& check) {
    for (int i = 0; i < kObstacles; ++i) {
        const auto it = raw.enters.carFirstEnter.find(raw.triggers[static_cast<size_t>(i)]);
        const int a = ours.carFirstEnter[static_cast<size_t>(i)];
        const int b = it == raw.enters.carFirstEnter.end() ? -1 : it->second;
        if (a < 0 && b < 0) continue;
        const bool before = a >= 0 && b >= 0 && std::min(a, b) < check.partStep;
        if (before)
            (a == b ? check.sameBefore : check.apartBefore) += 1;
        else if (a < 0 || b < 0)
            ++check.oneSideOnly;
        else
            check.mostStepsApartAfter = std::max(check.mostStepsApartAfter, std::abs(a - b));
    }
}

LapCheck CheckALap() {
    OurLevel ours;
    RawLevel tests(Reading::ContactTests), manifolds(Reading::Manifolds);
    RawLevel& m = manifolds;
    EnterCounter before;
    LapCheck check{};
    for (int i = 0; i < kLapSteps; ++i) {
        ours.steps = tests.enters.step = m.enters.step = i;
        ours.runtime->Step(kStep);
        tests.Step();
        const float along = tests.car->getWorldTransform().getOrigin().z();
        if (check.partStep == kLapSteps && std::abs(ours.car->Position().z - along) > kPartedBy)
            check.partStep = i;
        // The same contact tests, on the manifold world, at the poses its step starts from.
        before.Begin();
        TouchCounter counter;
        counter.m_collisionFilterGroup = kQuery;
        counter.m_collisionFilterMask = kDynamic;
        counter.enters = &before;
        for (btCollisionObject* trigger : m.triggers) {
            counter.self = trigger;
            m.world.contactTest(trigger, counter);
        }
        before.End();
        m.Step();
        const auto& a = before.Touching();
        const auto& b = m.enters.Touching();
        std::vector<EnterCounter::Key> common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        check.bothSaw += static_cast<int64_t>(common.size());
        check.onlyTests += static_cast<int64_t>(a.size() - common.size());
        check.onlyManifolds += static_cast<int64_t>(b.size() - common.size());
    }
    check.ours = ours.contacts;
    check.oursCar = ours.carContacts;
    check.tests = tests.enters.enters;
    check.testsCar = tests.enters.carEnters;
    check.manifolds = m.enters.enters;
    check.manifoldsCar = m.enters.carEnters;
    CompareFirstTouches(ours, tests, check);
    return check;
}

// ---- the course: the busiest level of the game, with its own content ----------------------

// Level 3 (a monster, sand, a rock pile, a fire, a gap, a pickup and the finish) with a car of
// the parts a player holds there: the body, a wheel, a drill, a hydrant, a gun and a ramp.
struct CourseLevel {
    std::unique_ptr<Runtime> runtime;
    New::Player::Player* player = nullptr;
    Physics::RigidBody* car = nullptr;

    CourseLevel() {
        RuntimeOptions options;
        options.contentDir = SCRAPDASH_CONTENT_DIR;
        runtime = std::make_unique<Runtime>(options);
        App::RegisterGame(*runtime);
        runtime->Scenes().LoadNow(3);
        auto* data = Core::Managament::DataController(*runtime).GetData();
        player = data->LevelManager().Player.Value().Get();
        runtime->Step(kStep);
        Core::Notify::GameMessages::Publish(*runtime, Core::Notify::StateGame::START_GAME);
        Frames(30);  // the vehicle fills its grid half a second later
        for (auto [row, column, id] :
             {std::tuple{3, 3, 200}, {2, 4, 208}, {2, 2, 207}, {1, 2, 209}, {0, 3, 211}})
            player->gridInventory->Add(row, column, player->CreateDetail(id), 0.0f, false);
        car = player->carTransform->GetComponent<Physics::RigidBody>();
        Frames(2);
    }
    void Run() { Core::Notify::GameMessages::Publish(*runtime, Core::Notify::StateGame::RUN); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Step(kStep);
    }
};

// A whole frame (one physics step and all the game's logic) while the car stands parked in
// the construction phase, and while it drives down the course.
void CourseFrames(benchmark::State& state, bool running) {
    constexpr int kLapFrames = 2500;  // short of the finish, where the run stops
    auto level = std::make_unique<CourseLevel>();
    if (running) level->Run();
    int frames = 0;
    for (auto _ : state) {
        level->runtime->Step(kStep);
        if (++frames % kLapFrames == 0) {
            state.PauseTiming();
            level = std::make_unique<CourseLevel>();
            if (running) level->Run();
            state.ResumeTiming();
        }
    }
}
void BM_CourseFrameBeforeRun(benchmark::State& state) {
    CourseFrames(state, false);
}
void BM_CourseFrameDuringRun(benchmark::State& state) {
    CourseFrames(state, true);
}

// The physics step alone for the course's bodies: our layer (simulation and contact delivery
// to the game's obstacles) against raw Bullet holding the same boxes, bodies and triggers.
constexpr int kCourseLapSteps = 1500;
constexpr float kCourseSpeed = 6.5f;

void DriveCar(Physics::RigidBody& car) {
    const glm::vec3 v = car.Velocity();
    car.SetVelocity({0.0f, v.y, kCourseSpeed});
}

void BM_CourseOurPhysics(benchmark::State& state) {
    auto level = std::make_unique<CourseLevel>();
    level->car->SetKinematic(false);
    auto* world = Physics::PhysicsWorld::Of(*level->runtime);
    int steps = 0;
    for (auto _ : state) {
        DriveCar(*level->car);
        world->Simulate(kStep);
        world->DispatchContacts();
        if (++steps % kCourseLapSteps == 0) {
            state.PauseTiming();
            level = std::make_unique<CourseLevel>();
            level->car->SetKinematic(false);
            world = Physics::PhysicsWorld::Of(*level->runtime);
            state.ResumeTiming();
        }
    }
    state.counters["car z"] = level->car->Position().z;
}

// Raw Bullet built from the live course: every box collider in the simulation (static,
// trigger, or a child of a body's compound) at its world pose, in the same groups as ours.
struct RawCourse : RawWorld {
    static constexpr int kKinematic = 2;
    std::vector<btRigidBody*> bodies;
    std::vector<btTransform> poses;  // what a renderer would read back
    btRigidBody* car = nullptr;
    EnterCounter enters;

    explicit RawCourse(CourseLevel& level) {
        std::map<Physics::RigidBody*, std::vector<Physics::BoxCollider*>> compounds;
        level.runtime->ForEachComponent([&](Component& c) {
            auto* box = dynamic_cast<Physics::BoxCollider*>(&c);
            if (!box || !box->InWorld()) return;
            if (box->AttachedBody() && !box->IsTrigger())
                compounds[box->AttachedBody()].push_back(box);
            else
                AddStatic(*box);
        });
        for (auto& [body, boxes] : compounds) AddBody(*body, boxes, body == level.car);
        poses.resize(bodies.size());
    }
    static glm::mat4 NodePose(const Node& node) {
        return glm::translate(glm::mat4(1.0f), node.Position()) * glm::mat4_cast(node.Rotation());
    }
    static glm::mat4 BoxPose(const Physics::BoxCollider& box) {
        const Node& node = box.GetNode();
        return glm::translate(glm::mat4(1.0f), node.TransformPoint(box.Center())) *
               glm::mat4_cast(node.Rotation());
    }
    static btTransform Bt(const glm::mat4& m) {
        btTransform t;
        t.setFromOpenGLMatrix(&m[0][0]);
        return t;
    }
    btBoxShape* Shape(const Physics::BoxCollider& box) {
        const glm::vec3 half = glm::abs(box.Size() * box.GetNode().LossyScale()) * 0.5f;
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        return static_cast<btBoxShape*>(shapes.back().get());
    }
    void AddStatic(const Physics::BoxCollider& box) {
        const bool trigger = box.IsTrigger();
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(Shape(box));
        object->setWorldTransform(Bt(BoxPose(box)));
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(object.get(), trigger ? kTrigger : kStatic,
                                 trigger ? kQuery : kDynamic | kQuery);
        if (trigger) triggers.push_back(object.get());
        objects.push_back(std::move(object));
    }
    void AddBody(const Physics::RigidBody& body, const std::vector<Physics::BoxCollider*>& boxes,
                 bool isCar) {
        const glm::mat4 pose = NodePose(body.GetNode());
        const glm::mat4 inverse = glm::inverse(pose);
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(boxes.size()));
        for (auto* box : boxes) compound->addChildShape(Bt(inverse * BoxPose(*box)), Shape(*box));
        const bool kinematic = body.IsKinematic();
        const float mass = kinematic ? 0.0f : body.Mass();
        btVector3 inertia(0, 0, 0);
        if (!kinematic) compound->calculateLocalInertia(mass, inertia);
        auto raw = std::make_unique<btRigidBody>(mass, nullptr, compound.get(), inertia);
        raw->setWorldTransform(Bt(pose));
        raw->setDamping(body.Drag(), body.AngularDrag());
        if (kinematic) {
            raw->setCollisionFlags(raw->getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            raw->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(raw.get(), kKinematic, kDynamic | kQuery);
        } else {
            world.addRigidBody(raw.get(), kDynamic, kDynamic | kKinematic | kStatic | kQuery);
        }
        if (isCar) {
            car = raw.get();
            car->setAngularFactor(0.0f);
        }
        bodies.push_back(raw.get());
        shapes.push_back(std::move(compound));
        objects.push_back(std::move(raw));
    }
    void Step() {
        const btVector3 v = car->getLinearVelocity();
        car->setLinearVelocity(btVector3(0.0f, v.y(), kCourseSpeed));
        car->activate();
        world.stepSimulation(kStep, 0, kStep);
        for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
        TouchCounter counter;
        counter.m_collisionFilterGroup = kQuery;
        counter.m_collisionFilterMask = kDynamic | kKinematic;
        counter.enters = &enters;
        enters.Begin();
        for (btCollisionObject* trigger : triggers) {
            counter.self = trigger;
            world.contactTest(trigger, counter);
        }
        enters.End();
    }
};

void BM_CourseRawBullet(benchmark::State& state) {
    auto level = std::make_unique<CourseLevel>();
    level->car->SetKinematic(false);
    auto raw = std::make_unique<RawCourse>(*level);
    int steps = 0;
    for (auto _ : state) {
        raw->Step();
        if (++steps % kCourseLapSteps == 0) {
            state.PauseTiming();
            raw = std::make_unique<RawCourse>(*level);
            state.ResumeTiming();
        }
    }
    state.counters["car z"] = raw->car->getWorldTransform().getOrigin().z();
    state.counters["enters"] = static_cast<double>(raw->enters.enters);
}

// Repetitions of the two are interleaved, so a busy machine weighs on both alike.
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_RawBullet<Reading::ContactTests>)
    ->Name("BM_RawBullet")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(9);
BENCHMARK(BM_RawBullet<Reading::Manifolds>)
    ->Name("BM_RawBulletManifolds")
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5)
    ->Repetitions(9);
BENCHMARK(BM_CourseFrameBeforeRun)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CourseFrameDuringRun)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CourseOurPhysics)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_CourseRawBullet)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    const LapCheck lap = CheckALap();
    auto n = [](int64_t v) { return static_cast<long long>(v); };
    std::printf(
        "trigger enters in a lap: ours %lld (the car's %lld), raw with contact tests %lld "
        "(%lld), raw from manifolds %lld (%lld): the car's %s\n",
        n(lap.ours), n(lap.oursCar), n(lap.tests), n(lap.testsCar), n(lap.manifolds),
        n(lap.manifoldsCar),
        lap.oursCar == lap.testsCar && lap.oursCar == lap.manifoldsCar
            ? "the same"
            : "apart once the cars part, below");
    std::printf(
        "the cars part (5 cm along the road) at step %d of %d; the car's first touch of a "
        "trigger before it: %d on the same step on both sides, %d not (%s); after it at most %d "
        "steps apart, and %d trigger(s) met within the lap on one side alone\n",
        lap.partStep, kLapSteps, lap.sameBefore, lap.apartBefore,
        lap.apartBefore == 0 ? "as they must" : "NOT the same", lap.mostStepsApartAfter,
        lap.oneSideOnly);
    std::printf(
        "touching pairs over a lap, same world and poses: both ways %lld, contact tests "
        "alone %lld, manifolds alone %lld\n",
        n(lap.bothSaw), n(lap.onlyTests), n(lap.onlyManifolds));
    // The median CPU time per step of each benchmark, for the closing ratios.
    Bench::MedianReporter reporter;
    Bench::RunInterleaved(argc, argv, &reporter);
    auto median = [&](const char* name) {
        auto it = reporter.medians.find(name);
        return it == reporter.medians.end() ? 0.0 : it->second;
    };
    const double before = median("BM_CourseFrameBeforeRun"),
                 during = median("BM_CourseFrameDuringRun");
    const double coursePhysics = median("BM_CourseOurPhysics"),
                 courseRaw = median("BM_CourseRawBullet");
    if (before > 0.0 && during > 0.0)
        std::printf("course frame: %.2f us during the run, %.2f us before it (%.2fx)\n", during,
                    before, during / before);
    if (coursePhysics > 0.0 && courseRaw > 0.0)
        std::printf("course physics step: ours %.2f us, raw Bullet %.2f us, course ratio: %.3f\n",
                    coursePhysics, courseRaw, coursePhysics / courseRaw);
    auto ours = reporter.medians.find("BM_OurLayer");
    auto raw = reporter.medians.find("BM_RawBullet");
    if (ours == reporter.medians.end() || raw == reporter.medians.end() || raw->second <= 0.0) {
        std::printf("ratio: nan\n");
        return 0;
    }
    std::printf("ours: %.2f us per step, raw Bullet: %.2f us per step\n", ours->second,
                raw->second);
    if (const double cheap = median("BM_RawBulletManifolds"); cheap > 0.0)
        std::printf("raw Bullet reading manifolds: %.2f us per step; ours over it: %.3f\n", cheap,
                    ours->second / cheap);
    std::printf("ratio: %.3f\n", ours->second / raw->second);
    return lap.apartBefore == 0 ? 0 : 1;
}
