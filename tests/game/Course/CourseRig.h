#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Core/Notify/GameMessages.h"
#include "Core/Notify/MessageService.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "support/LevelRig.h"

namespace CourseTest {

using Core::Notify::MessageService;
using Core::Notify::StateGame;

// A shipped level, started, with obstacles of the course's own templates placed just ahead
// of the parked car (before the level's own course begins), and every game message counted.
// With `contentDir` (a LayeredContent) it places templates that only a fixture holds.
struct CourseRig {
    explicit CourseRig(int level = 1, const std::filesystem::path& contentDir = {})
        : rig({}, level, contentDir) {
        rig.Start();
        rig.runtime->Broker().Receive<MessageService>().Subscribe(
            listening, [this](const MessageService& m) {
                messages.push_back(m.ID());
                const Engine::Component* sender = m.Sender().Get();
                senders.push_back(sender && sender->NodePtr() ? sender->GetNode().Name()
                                                              : std::string());
                times.push_back(rig.runtime->GetTime().time);
            });
    }

    Engine::Node* Place(const std::string& templatePath, float z, float y = 0.0f) {
        auto* tmpl = rig.runtime->Assets().Load<Engine::NodeTemplate>(templatePath);
        Engine::Node* node = tmpl ? rig.runtime->Instantiate(*tmpl) : nullptr;
        if (node) node->SetPosition({0.0f, y, z});
        return node;
    }
    // A part through the grid's attachment check, as a drop would place it.
    New::Detail::Detail* Part(int row, int col, int id) {
        auto* part = rig.player->CreateDetail(id);
        rig.player->gridInventory->Add(row, col, part, 0.0f, false);
        return part;
    }
    void Done() { rig.Tap(rig.Construct("DoneButton")); }
    int Count(StateGame id) const {
        int n = 0;
        for (auto m : messages) n += m == id ? 1 : 0;
        return n;
    }
    int Count(StateGame id, const std::string& sender) const {
        int n = 0;
        for (size_t i = 0; i < messages.size(); ++i)
            n += messages[i] == id && senders[i] == sender ? 1 : 0;
        return n;
    }
    int Money() const { return rig.level().Money.Value(); }
    float CarZ() const { return rig.player->carTransform->Position().z; }

    TestSupport::LevelRig rig;
    Engine::Reactive::SubscriptionBag listening;
    std::vector<StateGame> messages;
    std::vector<std::string> senders;  // the sender's node name
    std::vector<double> times;
};

}  // namespace CourseTest
