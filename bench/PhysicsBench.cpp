// A level-sized world stepped through our physics layer and through raw Bullet set up the
// same way, in one run. The last line printed is "ratio: X", ours over raw, per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsRegistration.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Core/Runtime.h"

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
    std::vector<Reactive::Subscription> subscriptions;

    OurLevel() {
        Physics::RegisterTypes(*runtime);
        Box("Ground", kGroundCenter, kGroundSize, nullptr, false);
        for (int i = 0; i < kObstacles; ++i) {
            Box("Block", ObstacleBlock(i), glm::vec3(1.0f), nullptr, false);
            Node* trigger = Box("Trigger", ObstacleTrigger(i), TriggerSize(), nullptr, true);
            subscriptions.push_back(
                trigger->GetComponent<Physics::BoxCollider>()->TriggerEnter().Subscribe(
                    [this](const Physics::Contact&) { ++contacts; }));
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

struct TouchCounter : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    std::vector<std::pair<const btCollisionObject*, int>> touches;
    btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* a, int, int ia,
                             const btCollisionObjectWrapper* b, int, int ib) override {
        if (p.getDistance() > 0.0f) return 0.0f;
        auto touch = a->getCollisionObject() == self ? std::make_pair(b->getCollisionObject(), ib)
                                                     : std::make_pair(a->getCollisionObject(), ia);
        if (touches.empty() || touches.back() != touch) touches.push_back(touch);
        return 0.0f;
    }
};

btVector3 Bt(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}

struct RawLevel {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> triggers;
    btRigidBody* car = nullptr;
    std::vector<btRigidBody*> pieces;
    std::vector<btTransform> poses;  // what a renderer would read back
    std::map<std::pair<const void*, int>, int> touching;
    int64_t contacts = 0;

    RawLevel() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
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
        world.addCollisionObject(object.get(), trigger ? kTrigger : kStatic,
                                 trigger ? kQuery : kDynamic | kQuery);
        objects.push_back(std::move(object));
        return objects.back().get();
    }
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const glm::vec3& at) {
        btVector3 inertia;
        shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape, inertia);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
        body->setDamping(0.0f, 0.05f);
        world.addRigidBody(body.get(), kDynamic, kDynamic | kStatic | kQuery);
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
        TouchCounter counter;
        counter.m_collisionFilterGroup = kQuery;
        counter.m_collisionFilterMask = kDynamic;
        for (btCollisionObject* trigger : triggers) {
            counter.self = trigger;
            counter.touches.clear();
            world.contactTest(trigger, counter);
            contacts += static_cast<int64_t>(counter.touches.size());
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

void BM_RawBullet(benchmark::State& state) {
    RawLevel level;
    int64_t steps = 0;
    for (auto _ : state) {
        level.Step();
        if (++steps % kLapSteps == 0) level.Reset();
    }
    state.counters["touches/lap"] = benchmark::Counter(static_cast<double>(level.contacts) *
                                                       kLapSteps / static_cast<double>(steps));
}

// Repetitions of the two are interleaved, so a busy machine weighs on both alike.
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);

// Keeps the median CPU time per step of each benchmark for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto ours = reporter.medians.find("BM_OurLayer");
    auto raw = reporter.medians.find("BM_RawBullet");
    if (ours == reporter.medians.end() || raw == reporter.medians.end() || raw->second <= 0.0) {
        std::printf("ratio: nan\n");
        return 0;
    }
    std::printf("ours: %.2f us per step, raw Bullet: %.2f us per step\n", ours->second,
                raw->second);
    std::printf("ratio: %.3f\n", ours->second / raw->second);
    return 0;
}
