#include "app/GameScriptCommands.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Notify/MessageService.h"
#include "Core/Notify/StateGame.h"
#include "Details/DetailData.h"
#include "New/Detail/Detail.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/GridInventory.h"
#include "app/ScriptRunner.h"
#include "app/WorkshopScriptCommands.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"

namespace App {

namespace {

using Core::Notify::MessageService;
using Core::Notify::StateGame;
using New::Detail::Detail;
using New::Inventory::GridInventory;

// A message id by the enumeration's own names.
bool MessageId(const std::string& word, StateGame& id) {
    for (auto& [value, name] : Engine::EnumNames<StateGame>::table)
        if (word == name) {
            id = value;
            return true;
        }
    return false;
}

bool WholeNumber(const std::string& word, int& value) {
    if (word.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (end != word.c_str() + word.size() || v < -1000000 || v > 1000000) return false;
    value = static_cast<int>(v);
    return true;
}

std::string CheckNumbers(const ScriptLine& line, size_t count) {
    int v = 0;
    for (size_t i = 0; i < count && i < line.args.size(); ++i)
        if (!WholeNumber(line.args[i], v)) return "\"" + line.args[i] + "\" is not a whole number";
    return {};
}

// The parts made by the scenario; they live as long as the script runner.
struct Workshop {
    std::vector<std::unique_ptr<Detail>> parts;
};

GridInventory* FindGrid(ScriptRunner::Context& ctx) {
    GridInventory* grid = nullptr;
    ctx.runtime.ForEachComponent([&grid](Engine::Component& c) {
        if (!grid) grid = dynamic_cast<GridInventory*>(&c);
    });
    if (!grid) {
        ctx.Fail("no vehicle grid in the scene");
        return nullptr;
    }
    // The vehicle does this at its creation; a scene without one gets it here.
    if (grid->items.empty()) grid->Init();
    return grid;
}

// The car's parts container: the nearest "Details" node above the grid.
Engine::Node* PartsContainer(GridInventory& grid) {
    for (Engine::Node* n = grid.GetNode().Parent(); n; n = n->Parent())
        if (Engine::Node* container = n->Find("Details")) return container;
    return nullptr;
}

// A part of the catalogue entry with this id (index 0 when none has it), as the vehicle
// makes one: its model in the parts container, its icon beside the grid.
Detail* MakePart(ScriptRunner::Context& ctx, Workshop& workshop, GridInventory& grid, int id) {
    Engine::Runtime& runtime = ctx.runtime;
    auto catalogue = runtime.Assets().LoadAll<Details::DetailData>("Details");
    auto* icons = runtime.Assets().Load<Engine::NodeTemplate>("Templates/DetailIcon");
    Engine::Node* container = PartsContainer(grid);
    if (catalogue.empty() || !icons || !container) {
        ctx.Fail("no part catalogue, icon template or parts container to build a part with");
        return nullptr;
    }
    Details::DetailData* entry = catalogue[Details::DetailData::IndexOf(catalogue, id)];
    Engine::Node* model = entry->Template() ? runtime.Instantiate(*entry->Template(), container) : nullptr;
    Engine::Node* icon = runtime.Instantiate(*icons, grid.GetNode().Parent());
    auto* view3d = model ? model->GetComponent<New::Detail::Detail3D>() : nullptr;
    auto* view2d = icon ? icon->GetComponent<New::Detail::Detail2D>() : nullptr;
    if (!view3d || !view2d) {
        ctx.Fail("part " + std::to_string(id) + " has no model or icon view");
        return nullptr;
    }
    auto part = std::make_unique<Detail>(entry, view2d, view3d);
    if (entry->IsAnotherColor()) {
        view2d->ChangeColor(entry->Color());
        view3d->ChangeMaterials(entry->Materials());
    }
    workshop.parts.push_back(std::move(part));
    return workshop.parts.back().get();
}

ScriptRunner::Command Publish() {
    return {1, 1, "ID",
            [](const ScriptLine& line) -> std::string {
                StateGame id;
                return MessageId(line.args[0], id) ? std::string() : "unknown message \"" + line.args[0] + "\"";
            },
            [](ScriptRunner::Context& ctx, const ScriptLine& line) {
                StateGame id = StateGame::START_GAME;
                MessageId(line.args[0], id);
                ctx.runtime.Broker().Publish(MessageService::Create(nullptr, id));
            }};
}

ScriptRunner::Command GridBody(std::shared_ptr<Workshop> workshop) {
    return {1, 1, "PARTID", [](const ScriptLine& line) { return CheckNumbers(line, 1); },
            [workshop](ScriptRunner::Context& ctx, const ScriptLine& line) {
                GridInventory* grid = FindGrid(ctx);
                if (!grid) return;
                int id = 0;
                WholeNumber(line.args[0], id);
                Detail* body = MakePart(ctx, *workshop, *grid, id);
                if (!body) return;
                // As the vehicle places its body: both centre cells, the icon raised on the lower.
                const int rows = grid->Rows(), cols = grid->Columns();
                grid->Add(rows / 2 - 1, cols / 2, body, 0.0f, true);
                grid->Add(rows / 2, cols / 2, body, 30.0f, true);
            }};
}

ScriptRunner::Command GridAdd(std::shared_ptr<Workshop> workshop) {
    return {3, 4, "ROW COL PARTID [nocheck]",
            [](const ScriptLine& line) -> std::string {
                if (line.args.size() == 4 && line.args[3] != "nocheck") return "expected \"nocheck\"";
                return CheckNumbers(line, 3);
            },
            [workshop](ScriptRunner::Context& ctx, const ScriptLine& line) {
                GridInventory* grid = FindGrid(ctx);
                if (!grid) return;
                int row = 0, col = 0, id = 0;
                WholeNumber(line.args[0], row);
                WholeNumber(line.args[1], col);
                WholeNumber(line.args[2], id);
                if (!grid->Contains(row, col)) {
                    ctx.Fail("cell [" + line.args[0] + ", " + line.args[1] + "] is outside the grid");
                    return;
                }
                if (Detail* part = MakePart(ctx, *workshop, *grid, id))
                    grid->Add(row, col, part, 0.0f, line.args.size() == 4);
            }};
}

}  // namespace

void AddGameScriptCommands(ScriptRunner& script) {
    auto workshop = std::make_shared<Workshop>();
    script.AddCommand("publish", Publish());
    script.AddCommand("grid-body", GridBody(workshop));
    script.AddCommand("grid-add", GridAdd(workshop));
    AddWorkshopScriptCommands(script);
}

}  // namespace App
