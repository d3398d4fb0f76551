// A level-sized world stepped through our physics layer and through raw Bullet set up the
// same way, in one run. The last line printed is "ratio: X", ours over raw, per step.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/Player.h"
#include "BenchSupport.h"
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
    Reactive::SubscriptionBag subscriptions;

    OurLevel() {
        Physics::RegisterTypes(*runtime);
        Box("Ground", kGroundCenter, kGroundSize, nullptr, false);
        for (int i = 0; i < kObstacles; ++i) {
            Box("Block", ObstacleBlock(i), glm::vec3(1.0f), nullptr, false);
            Node* trigger = Box("Trigger", ObstacleTrigger(i), TriggerSize(), nullptr, true);
            trigger->GetComponent<Physics::BoxCollider>()->TriggerEnter().Subscribe(
                subscriptions, [this](const Physics::Contact&) { ++contacts; });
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

struct RawLevel : RawWorld {
    btRigidBody* car = nullptr;
    std::vector<btRigidBody*> pieces;
    std::vector<btTransform> poses;  // what a renderer would read back
    std::map<std::pair<const void*, int>, int> touching;
    int64_t contacts = 0;

    RawLevel() {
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
    int64_t contacts = 0;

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
        for (btCollisionObject* trigger : triggers) {
            counter.self = trigger;
            counter.touches.clear();
            world.contactTest(trigger, counter);
            contacts += static_cast<int64_t>(counter.touches.size());
        }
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
    state.counters["touches/step"] =
        static_cast<double>(raw->contacts) / static_cast<double>(steps % kCourseLapSteps + 1);
}

// Repetitions of the two are interleaved, so a busy machine weighs on both alike.
BENCHMARK(BM_OurLayer)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_RawBullet)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_CourseFrameBeforeRun)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CourseFrameDuringRun)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK(BM_CourseOurPhysics)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);
BENCHMARK(BM_CourseRawBullet)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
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
    std::printf("ratio: %.3f\n", ours->second / raw->second);
    return 0;
}
