/*
 * Applies damage to a car kept as a list of part records. One form of SetDamage asks whether a
 * shown part counters an obstacle, another charges the part that was touched, and the last takes a
 * removable part from the end of the list. An ordinary loss goes through DisableDetail; a touched
 * part of type People ends the run instead, and the STOP_GAME message also hides the construction
 * UI.
 */
#include "Player/PlayerBase.h"

#include "Core/Managament/Data.h"
#include "Core/Managament/DataController.h"
#include "Core/Notify/GameMessages.h"
#include "Details/Detail3DView.h"
#include "UI/DetailIconView.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"

namespace Player {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;
using Details::Detail;
using Details::DetailData;

void PlayerBase::Describe(Engine::Fields& f) {
    f("construct", construct)("constructUI", constructUI)("inventory", inventory)("_fx", _fx);
    f("_isDie", _isDie);
}

void PlayerBase::OnStart() {
    _data = Core::Managament::DataController(GetRuntime()).GetData();
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        if (constructUI) constructUI->GetNode().SetActive(false);
    });
}

// A record counts as on the car while its model is active in the hierarchy; one with an inactive
// model neither counters an obstacle nor pays for a hit.
bool PlayerBase::Shown(const Detail& detail) {
    return detail.detail3d && detail.detail3d->GetNode().ActiveInHierarchy();
}

bool PlayerBase::SetDamage(Details::ObstacleType type) {
    if (!construct) return true;
    for (const auto& record : construct->details)
        if (Shown(*record) && record->detailData && record->detailData->ObstacleType() == type)
            return false;
    return true;
}

void PlayerBase::SetDamage(Details::Detail3DView* detail3d) {
    if (!construct || !detail3d) return;
    for (const auto& record : construct->details) {
        if (record->detail3d.Get() != detail3d) continue;
        // A record without data is treated as an ordinary part and just disabled.
        if (!record->detailData ||
            record->detailData->Detail_Type() != DetailData::DetailType::People) {
            DisableDetail(record.get());
            return;
        }
        _isDie = true;
        // Set before the message goes out, so that a receiver of STOP_GAME reads the run as lost.
        if (_data) _data->LevelManager().IsWin = false;
        SendMessage();
        return;
    }
}

void PlayerBase::SetDamage() {
    if (!construct) return;
    auto& records = construct->details;
    // Walks from the last record back, passing over held parts and those not shown; when no other
    // is left, the hit costs nothing.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        Detail* record = it->get();
        if (record->detailData && record->detailData->IsHold()) continue;
        if (!Shown(*record)) continue;
        DisableDetail(record);
        return;
    }
}

void PlayerBase::DisableDetail(Detail* detail) {
    UI::DetailIconView* icon = detail->cell.Get();
    // The icon and its cell refer to each other, so both links are cut and the cell no longer
    // holds the lost part.
    if (icon) {
        icon->GetNode().SetActive(false);
        if (UI::Cell* cell = icon->lastCell.Get()) cell->detailView.Reset();
        icon->lastCell.Reset();
    }
    construct->SetEnableOrDisable(detail, false);
    if (inventory) inventory->RemoveDetail(detail);
    if (_fx && detail->detail3d) {
        _fx->SetPosition(detail->detail3d->GetNode().Position());
        _fx->SetActive(true);
    }
}

void PlayerBase::SendMessage() {
    GameMessages::Publish(*this, StateGame::STOP_GAME);
}

}  // namespace Player
