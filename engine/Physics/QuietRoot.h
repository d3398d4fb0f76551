#pragma once
#include <cstdint>

#include "engine/Core/Node.h"
#include "engine/Core/Ref.h"

namespace Engine::Physics {

// A node's root and the root's subtree version when last synced. While that number stands,
// nothing under the root moved or changed parents, so a body or collider there needs no sync:
// a static road costs a physics step nothing however many colliders it has.
class QuietRoot {
public:
    bool Holds() const {
        const Node* root = _root.Get();
        return root && root->SubtreeVersion() == _version;
    }
    void Note(const Node& node) {
        const Node* root = &node;
        while (root->Parent()) root = root->Parent();
        if (_root.Get() != root) _root = const_cast<Node*>(root);
        _version = root->SubtreeVersion();
    }
    void Forget() { _root.Reset(); }

private:
    Ref<Node> _root;
    uint64_t _version = 0;
};

}  // namespace Engine::Physics
