#include "New/Player/Player.h"

#include <algorithm>
#include <string>

#include "Car/CarMove.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Managament/InventoryTray.h"
#include "Core/Notify/GameMessages.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/RigidBody.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"

namespace New::Player {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;
using New::Detail::Detail;

namespace {
constexpr const char* _detailPath = "Details";
constexpr double kFillDelay = 0.5;
}  // namespace

void Player::Describe(Engine::Fields& f) {
    f("carTransform", carTransform)("detailInventory", detailInventory)("gridInventory",
                                                                        gridInventory);
    f("_canvas", _canvas)("_car", _car)("_detailsContainer", _detailsContainer)("_template2d",
                                                                                _template2d);
    f("_rb", _rb)("_doneBtn", _doneBtn)("_fx", _fx)("_partLostSound", _partLostSound);
}

void Player::Init() {
    if (_factory) return;  // once per vehicle
    Engine::Runtime& runtime = GetRuntime();
    _data = Core::Managament::DataController(runtime).GetData();
    if (_data) _data->Load();

    PartFactory::Sources sources;
    sources.catalogue = runtime.Assets().LoadAll<Details::DetailData>(_detailPath);
    sources.iconNode = _template2d ? _template2d->NodePtr() : nullptr;
    sources.iconParent = detailInventory ? detailInventory->itemsContent.Get() : nullptr;
    sources.modelParent = _detailsContainer.Get();
    _factory = std::make_unique<PartFactory>(runtime, std::move(sources));

    if (detailInventory) {
        const int level = _data ? _data->LevelManager().InventoryLevel : 0;
        detailInventory->Init(Core::Managament::InventoryTray::Capacity(level));
    }
    if (gridInventory) gridInventory->Init();

    GameMessages::Receive(GetRuntime(), StateGame::START_GAME).Subscribe(*this, [this](const auto&) { StartGame(); });
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        if (_canvas) _canvas->SetEnabled(false);
    });
    if (_doneBtn) _doneBtn->OnClick().Subscribe(*this, [this](const auto&) { Run(); });
}

const std::vector<Details::DetailData*>& Player::Catalogue() const {
    static const std::vector<Details::DetailData*> none;
    return _factory ? _factory->Catalogue() : none;
}

Detail* Player::CreateDetail(int id) {
    return _factory ? _factory->Make(id) : nullptr;
}

void Player::StartGame() {
    GetRuntime().Timer(kFillDelay).Subscribe(*this, [this](const auto&) { Fill(); });
}

void Player::Fill() {
    // A second START_GAME must not build a second body and a second set of parts.
    if (_filled) return;
    _filled = true;
    AddMainSkin();
    FillInventory();
    FillGrid();
}

void Player::AddMainSkin() {
    if (!_data || !gridInventory) return;
    if (Detail* body = CreateDetail(_data->SkinManager().CurrentId))
        PartFactory::PlaceBody(*gridInventory, *body);
}

bool Player::Restorable(int id, const char* where) {
    std::string why;
    if (PartFactory::IsBody(id))
        why = "is a car body";
    else if (!_factory || !_factory->Has(id))
        why = "is not in the catalogue";
    if (why.empty()) return true;
    GetRuntime().GetLog().Warning(std::string("Saved ") + where + ": part " + std::to_string(id) +
                                  " " + why + "; skipped");
    return false;
}

void Player::FillInventory() {
    if (!_data || !detailInventory) return;
    for (int id : _data->StartDetailsInventory()) {
        if (!Restorable(id, "inventory")) continue;
        // A part the tray cannot take would be left lying on the canvas.
        if (!detailInventory->CanAdd()) {
            GetRuntime().GetLog().Warning("Saved inventory: the tray is full; part " +
                                          std::to_string(id) + " skipped");
            continue;
        }
        if (Detail* part = CreateDetail(id)) detailInventory->Add(part);
    }
}

void Player::FillGrid() {
    if (!_data || !gridInventory || !_data->StartDetailsGrigInventory()) return;
    const auto& saved = *_data->StartDetailsGrigInventory();
    const size_t count =
        std::min({saved.items.size(), saved.angles.size(), saved.rows.size(), saved.cols.size()});
    for (size_t k = 0; k < count; ++k) {
        const int id = saved.items[k], row = saved.rows[k], col = saved.cols[k];
        if (!Restorable(id, "gridInventory")) continue;
        auto* cell = gridInventory->CellAt(row, col);
        if (!cell || cell->detail) {
            GetRuntime().GetLog().Warning("Saved gridInventory: cell [" + std::to_string(row) +
                                          ", " + std::to_string(col) + "] is " +
                                          (cell ? "taken" : "outside the grid") + "; part " +
                                          std::to_string(id) + " skipped");
            continue;
        }
        if (Detail* part = CreateDetail(id)) {
            part->SetAngle(saved.angles[k]);
            gridInventory->Add(row, col, part, 0.0f, true);
        }
    }
}

void Player::Run() {
    if (_doneBtn) _doneBtn->GetNode().SetActive(false);
    GameMessages::Publish(*this, StateGame::RUN);
    if (_rb) _rb->SetKinematic(false);
}

Detail* Player::FindOnGrid(const std::function<bool(const Detail&)>& pick) const {
    if (!gridInventory) return nullptr;
    for (const auto& row : gridInventory->items)
        for (const auto& cell : row)
            if (cell && cell->detail && pick(*cell->detail)) return cell->detail.Get();
    return nullptr;
}

bool Player::SetDamage(Details::ObstacleType type) {
    // Detached parts (model hidden) never count.
    return !FindOnGrid([type](const Detail& d) {
        return d.Detail3D && d.Detail3D->GetNode().ActiveInHierarchy() && d.DetailData &&
               d.DetailData->ObstacleType() == type;
    });
}

bool Player::SetDamage(const New::Detail::Detail3D* detail3d, Details::ObstacleType type) {
    if (!detail3d) return true;
    Detail* part = FindOnGrid([detail3d](const Detail& d) { return d.Detail3D.Get() == detail3d; });
    if (!part) return true;
    if (part->DetailData && part->DetailData->ObstacleType() == type) return false;
    if (part->DetailData && PartFactory::IsBody(part->DetailData->ID()))
        SetDamage();
    else
        RemoveDetail(*part);
    return true;
}

void Player::SetDamage() {
    Detail* part = FindOnGrid(
        [](const Detail& d) { return d.DetailData && !PartFactory::IsBody(d.DetailData->ID()); });
    if (part) {
        RemoveDetail(*part);
        return;
    }
    _isDie = true;
    if (_data) _data->LevelManager().IsWin = false;
    SendMessage();
}

void Player::RemoveDetail(Detail& detail) {
    Engine::Audio::Mixer::PlayOneShot(*this, _partLostSound.Get());
    if (detail.Detail2D) detail.Detail2D->HideWithAnimation();
    if (gridInventory) gridInventory->Remove(&detail, false);
    if (_fx && detail.Detail3D) {
        _fx->SetPosition(detail.Detail3D->GetNode().Position());
        _fx->SetActive(true);
    }
}

void Player::SendMessage() {
    GameMessages::Publish(*this, StateGame::STOP_GAME);
}

}  // namespace New::Player
