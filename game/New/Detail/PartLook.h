#pragma once

namespace Engine {
class Node;
class Runtime;
}  // namespace Engine

namespace New::Detail {

// A part's look without its workings: a copy of a model's node tree that holds only its
// drawn shapes (no collider, no part, no sound), marked `Core::VisualOnly`.
class PartLook {
public:
    // A live copy of `model` (which may be a trial build) under `parent`, or a root of the
    // active scene; its root stands where `model` stands in its own parent.
    static Engine::Node* Copy(Engine::Runtime& runtime, const Engine::Node& model,
                              Engine::Node* parent = nullptr);

private:
    static void CopyShapes(const Engine::Node& from, Engine::Node& to);
    static void CopyChildren(Engine::Runtime& runtime, const Engine::Node& from, Engine::Node& to);
};

}  // namespace New::Detail
