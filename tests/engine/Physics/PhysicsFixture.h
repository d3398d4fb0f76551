#pragma once
// Shared by the physics tests: a headless runtime and builders for boxes and bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/RigidBody.h"
#include "support/engine/EngineRuntime.h"

namespace PhysicsTests {

using namespace Engine;
using namespace Engine::Physics;

constexpr float kStep = 0.02f;

class PhysicsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = TestSupport::MakeEngineRuntime();
        world = PhysicsWorld::Of(*runtime);
        ASSERT_NE(world, nullptr);
    }

    // A node with a box collider; the box is the node's own when size is given.
    Node* Box(const std::string& name, const glm::vec3& position,
              const glm::vec3& size = glm::vec3(1.0f), Node* parent = nullptr,
              bool trigger = false) {
        Node* node = runtime->CreateNode(name, parent);
        if (parent)
            node->SetLocalPosition(position);
        else
            node->SetPosition(position);
        auto* collider = node->AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetTrigger(trigger);
        return node;
    }
    Node* Trigger(const std::string& name, const glm::vec3& position,
                  const glm::vec3& size = glm::vec3(1.0f)) {
        return Box(name, position, size, nullptr, true);
    }
    // A body node without a box of its own; add children with Box(..., body).
    Node* Body(const std::string& name, const glm::vec3& position, bool gravity = true,
               bool kinematic = false) {
        Node* node = runtime->CreateNode(name);
        node->SetPosition(position);
        auto* body = node->AddComponent<RigidBody>();
        body->SetUseGravity(gravity);
        body->SetKinematic(kinematic);
        return node;
    }
    static BoxCollider* ColliderOf(Node* node) { return node->GetComponent<BoxCollider>(); }
    static RigidBody* BodyOf(Node* node) { return node->GetComponent<RigidBody>(); }

    void Frames(int count, float seconds = kStep) {
        for (int i = 0; i < count; ++i) runtime->Step(seconds);
    }

    // Writes "self<other" for every contact a stream hears, for the rest of the test.
    Reactive::Subscription Log(const Reactive::Observable<Contact>& stream,
                               std::vector<std::string>& log, const std::string& tag = {}) {
        return stream.Subscribe(listening, [&log, tag](const Contact& c) {
            log.push_back(tag + c.collider->GetNode().Name() + "<" + c.OtherNode()->Name());
        });
    }

    std::unique_ptr<Runtime> runtime;
    PhysicsWorld* world = nullptr;
    Reactive::SubscriptionBag listening;
};

}  // namespace PhysicsTests
