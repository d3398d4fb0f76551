#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Core/Pool/PoolContainer.h"
#include "engine/Core/Node.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace Core::Pool {

// Inactive copies of a template, handed out on request and grown when all are busy. The
// pool lives as long as its container node ("Pooled" + type + "Container"), which owns it;
// SharedInstance is the pool of T made last in this runtime, empty once its level is gone.
template <class T>
class ObjectPool {
public:
    // Builds the pool and makes it the shared instance; returns it (owned by its container).
    // A template whose root has no T is refused with one log line, and nothing is made: its
    // copies could never be handed out and would stay in the scene.
    static ObjectPool* Create(Engine::Runtime& runtime, const std::string& typeName,
                              Engine::NodeTemplate* pooledObject, int amount) {
        if (!HandsOut(runtime, pooledObject)) {
            runtime.GetLog().Error("Pool " + typeName + ": template " +
                                   (pooledObject ? pooledObject->Path() : std::string("(none)")) +
                                   " has no " + typeName + " on its root; no pool made");
            return nullptr;
        }
        auto pool =
            std::shared_ptr<ObjectPool>(new ObjectPool(runtime, typeName, pooledObject, amount));
        runtime.SharedInstance<ObjectPool>() = pool;
        pool->_pooledObjectsContainer->template AddComponent<PoolContainer>()->Keep(pool);
        pool->Initialize();
        return pool.get();
    }
    static ObjectPool* SharedInstance(Engine::Runtime& runtime) {
        return runtime.SharedInstance<ObjectPool>().lock().get();
    }

    // An active object of the pool; the caller positions it. Null when the template is gone.
    T* Get() {
        for (int index = 0; index < amountToPool && index < static_cast<int>(pooledObjects.size());
             ++index) {
            T* obj = pooledObjects[index].Get();
            if (obj && !obj->ActiveInHierarchy()) {
                obj->SetActive(true);
                return obj;
            }
        }
        T* obj = InstantiatePoolingObject();
        if (!obj) return nullptr;
        AddObjectToPool(obj);
        obj->SetActive(true);
        return obj;
    }

    std::vector<Engine::Ref<T>> pooledObjects;
    int amountToPool = 0;
    Engine::Node* Container() const { return _pooledObjectsContainer.Get(); }
    Engine::NodeTemplate* ObjectToPool() const { return objectToPool.Get(); }

private:
    ObjectPool(Engine::Runtime& runtime, const std::string& typeName,
               Engine::NodeTemplate* pooledObject, int amount)
        : amountToPool(amount), _runtime(runtime), objectToPool(pooledObject) {
        _pooledObjectsContainer = runtime.CreateNode("Pooled" + typeName + "Container");
    }
    static bool HandsOut(Engine::Runtime& runtime, const Engine::NodeTemplate* pooledObject) {
        if (!pooledObject) return false;
        auto trial = pooledObject->BuildTrial(runtime);
        return trial && trial->template GetComponent<T>();
    }
    void Initialize() {
        pooledObjects.clear();
        for (int i = 0; i < amountToPool; ++i)
            if (T* obj = InstantiatePoolingObject()) AddObjectToPool(obj);
    }
    T* InstantiatePoolingObject() {
        Engine::NodeTemplate* original = objectToPool.Get();
        if (!original || !_pooledObjectsContainer) return nullptr;
        // Cloned at the top of the scene, then moved under the container.
        Engine::Node* copy = _runtime.Instantiate(*original);
        T* obj = copy ? copy->template GetComponent<T>() : nullptr;
        if (!obj) {
            _runtime.Destroy(copy);  // nothing to hand out: it must not stay in the scene
            return nullptr;
        }
        obj->SetActive(false);
        obj->SetParent(_pooledObjectsContainer.Get());
        return obj;
    }
    void AddObjectToPool(T* obj) { pooledObjects.emplace_back(obj); }

    Engine::Runtime& _runtime;
    Engine::Ref<Engine::NodeTemplate> objectToPool;
    Engine::Ref<Engine::Node> _pooledObjectsContainer;
};

}  // namespace Core::Pool
