/*
 * Reduces the running game to one 64-bit value. The constructor subscribes to the game messages
 * and folds each into a running hash as it arrives; Compute mixes that hash and the message count
 * with the time, the level, the coins and a walk over both scenes. The order of the adds is part
 * of the result, so checksums compare only between runs that add the same things in the same
 * order.
 */
#include "app/StateChecksum.h"

#include <utility>
#include <vector>

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/MessageService.h"
#include "Core/VisualOnly.h"
#include "app/Hash64.h"
#include "engine/Core/Runtime.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace App {

StateChecksum::StateChecksum(Engine::Runtime& runtime) : _runtime(runtime) {
    _listening = runtime.Broker().Receive<Core::Notify::MessageService>().Subscribe(
        [this](const Core::Notify::MessageService& m) {
            Hash64 h;
            // The hash so far goes in first, so order counts: A then B gives another value than B
            // then A.
            h.AddBits(_messages);
            h.AddBits(static_cast<int>(m.ID()));
            const Engine::Component* sender = m.Sender().Get();
            // A message with no sender, or whose sender has no node, still counts by its ID.
            if (sender && sender->NodePtr()) h.Add(sender->GetNode().Name());
            _messages = h.Value();
            ++_messageCount;
        });
}

uint64_t StateChecksum::Compute() const {
    Hash64 h;
    h.AddBits(_runtime.GetTime().time);
    if (auto* data = Core::Managament::DataController(_runtime).GetData()) {
        h.AddBits(data->LevelManager().Level.Value());
        h.AddBits(data->LevelManager().Money.Value());
    }
    h.AddBits(_messageCount);
    h.AddBits(_messages);
    for (Engine::Scene* scene : {&_runtime.Scenes().KeptScene(), &_runtime.Scenes().ActiveScene()})
        for (const auto& root : scene->Roots()) AddTree(h, *root);
    return h.Value();
}

void StateChecksum::AddTree(Hash64& hash, const Engine::Node& root) {
    // A stack rather than recursion: a deep tree cannot run the stack out.
    std::vector<std::pair<const Engine::Node*, bool>> stack{{&root, false}};
    while (!stack.empty()) {
        // A copy, since pop_back destroys the element and `onCanvas` is updated below to be handed
        // to the children.
        auto [node, onCanvas] = stack.back();
        stack.pop_back();
        if (!node->ActiveInHierarchy() || node->IsDestroyPending()) continue;
        // A look alone (a part flying off) is no part of the game's state.
        if (node->GetComponent<Core::VisualOnly>()) continue;
        onCanvas = onCanvas || Engine::UI::RectTransform::Of(*node) ||
                   node->GetComponent<Engine::UI::Canvas>();
        hash.Add(node->Name());
        if (!onCanvas) {
            // Local values: they make the world ones, and need no walk up the tree.
            hash.AddBits(node->LocalPosition());
            hash.AddBits(node->LocalRotation());
        }
        // Names alone cannot tell a chain from siblings: three nodes of one name add 1, 1, 0 as a
        // chain and 2, 0, 0 as a parent with two children. Children that the walk skips are
        // counted here too.
        hash.AddBits(node->Children().size());
        for (const auto& child : node->Children()) stack.push_back({child.get(), onCanvas});
    }
}

}  // namespace App
