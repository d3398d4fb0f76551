#pragma once

namespace Engine {
class Node;
}

// What a pool needs of the objects it hands out.
class IPoolingObject {
public:
    virtual ~IPoolingObject() = default;
    virtual bool ActiveInHierarchy() const = 0;
    virtual void SetActive(bool isActive) = 0;
    virtual void SetParent(Engine::Node* parent) = 0;
};
