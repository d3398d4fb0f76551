/*
 * Carries the car from its saved build to the end of the run. Init makes the part factory first,
 * since part making, the catalogue and the preview depend on it, then subscribes to the messages
 * and shows a look-only copy of the saved build. START_GAME leads through a timer to Fill, which
 * swaps that copy for real parts in the tray and on the grid, and the Done button releases the car
 * into physics. From then on the grid is the record of what the car still has: a hit takes a part
 * off it, and once only the body is left a hit publishes STOP_GAME.
 */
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
#include "New/Detail/LossMark.h"
#include "New/Detail/PartFlight.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Player/CarPreview.h"
#include "engine/Audio/Mixer.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Fields.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/RigidBody.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"

namespace New::Player {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;
using New::Detail::Detail;

namespace {
constexpr const char* _detailPath = "Details";
// The wait between START_GAME and Fill; the preview stays on the car until it is over.
constexpr double kFillDelay = 0.5;
}  // namespace

// The remaining members (_data, _factory, _preview, _nextLoss, the loss counter and the two flags)
// are set at run time and so are not listed.
void Player::Describe(Engine::Fields& f) {
    f("carTransform", carTransform)("detailInventory", detailInventory)("gridInventory",
                                                                        gridInventory);
    f("_canvas", _canvas)("_car", _car)("_detailsContainer", _detailsContainer)("_template2d",
                                                                                _template2d);
    f("_rb", _rb)("_doneBtn", _doneBtn)("_fx", _fx)("_partLostSound", _partLostSound);
}

void Player::Init() {
    // The factory doubles as the "already done" mark. A second pass would replace it, destroying
    // the parts it owns, and would subscribe the handlers twice.
    if (_factory) return;  // once per vehicle
    Engine::Runtime& runtime = GetRuntime();
    _data = Core::Managament::DataController(runtime).GetData();
    // Loaded before the tray capacity below is worked out from InventoryLevel, and before
    // ShowPreview reads the skin and the saved grid.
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
    // Must come before ShowPreview: until Init has built the cells the grid has 0 rows, and the
    // preview would show a chassis without parts.
    if (gridInventory) gridInventory->Init();

    GameMessages::Receive(GetRuntime(), StateGame::START_GAME)
        .Subscribe(*this, [this](const auto&) { StartGame(); });
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        if (_canvas) _canvas->SetEnabled(false);
    });
    if (_doneBtn) _doneBtn->OnClick().Subscribe(*this, [this](const auto&) { Run(); });
    ShowPreview();
}

// Follows the same order and skip rules as AddMainSkin and FillGrid, so that the car does not
// change its look when Fill makes the real parts. A change to the rules there needs the same
// change here.
void Player::ShowPreview() {
    if (!_data || !gridInventory || !carTransform || !_detailsContainer || !_factory) return;
    const auto& catalogue = _factory->Catalogue();
    // `place` takes an entry by index without a range check, so an empty catalogue has to stop
    // here.
    if (catalogue.empty()) return;
    auto place = [&catalogue](int id, const glm::vec3& at, float angle) {
        CarPreview::Placed placed;
        const Details::DetailData* entry = catalogue[Details::DetailData::IndexOf(catalogue, id)];
        if (!entry) return placed;
        placed.model = entry->Template();
        placed.position = at;
        placed.angle = angle;
        placed.keepFacing = PartFactory::WorksAhead(*entry);
        placed.lookAhead = PartFactory::LooksAhead(*entry);
        return placed;
    };
    std::vector<CarPreview::Placed> parts;
    const int rows = gridInventory->Rows(), cols = gridInventory->Columns();
    // One flag per cell, row after row: [row, col] is at row * cols + col. On a grid of 4 rows and
    // 5 columns the middle cell [2, 2] is flag 12 and the cell above it flag 7.
    std::vector<bool> taken(static_cast<size_t>(rows * cols), false);
    if (const auto* cell = gridInventory->CellAt(rows / 2, cols / 2)) {
        parts.push_back(place(_data->SkinManager().CurrentId, cell->info.position, 0.0f));
        taken[(rows / 2) * cols + cols / 2] = true;
        // The body fills this cell too, though it is drawn once, from the middle one. A saved part
        // here would be refused by FillGrid, so it is not shown either.
        if (rows / 2 > 0) taken[(rows / 2 - 1) * cols + cols / 2] = true;
    }
    if (const auto& saved = _data->StartDetailsGrigInventory()) {
        // The four lists are parallel, and the shortest one sets the count: with 5 ids but 4 rows,
        // only the first 4 parts are read.
        const size_t count = std::min(
            {saved->items.size(), saved->angles.size(), saved->rows.size(), saved->cols.size()});
        for (size_t k = 0; k < count; ++k) {
            const int id = saved->items[k], row = saved->rows[k], col = saved->cols[k];
            // Null for a position outside the grid. The test below checks that first, which keeps
            // `taken` from being indexed out of range.
            const auto* cell = gridInventory->CellAt(row, col);
            // What the build itself would skip (and say so when it does) is not shown.
            if (!cell || taken[row * cols + col] || PartFactory::IsBody(id) || !_factory->Has(id))
                continue;
            taken[row * cols + col] = true;
            parts.push_back(place(id, cell->info.position, static_cast<float>(saved->angles[k])));
        }
    }
    _preview = CarPreview::Build(GetRuntime(), *carTransform, *_detailsContainer, parts);
}

void Player::RefreshPreview() {
    // Tests _filled, not START_GAME, so a skin change during the fill delay still refreshes the
    // copy.
    if (_filled) return;
    if (_preview) GetRuntime().Destroy(_preview.Get());
    ShowPreview();
}

const std::vector<Details::DetailData*>& Player::Catalogue() const {
    // Gives callers a reference that stays valid when Init has not run yet.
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
    if (_preview) GetRuntime().Destroy(_preview.Get());
    // The body goes in before the saved parts: FillGrid then finds its two cells taken and skips a
    // saved part that claims one of them.
    AddMainSkin();
    FillInventory();
    FillGrid();
}

void Player::AddMainSkin() {
    if (!_data || !gridInventory) return;
    if (Detail* body = CreateDetail(_data->SkinManager().CurrentId))
        PartFactory::PlaceBody(*gridInventory, *body);
}

// The catalogue check matters because Make falls back to the first entry for an unknown id, which
// would turn a stale save into a different part. Ids 100 to 199 are refused even when the
// catalogue has them, as the body comes from the chosen skin.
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
        // Taken means by the body or by an earlier entry of the save; of two entries naming one
        // cell, the first wins.
        if (!cell || cell->detail) {
            GetRuntime().GetLog().Warning("Saved gridInventory: cell [" + std::to_string(row) +
                                          ", " + std::to_string(col) + "] is " +
                                          (cell ? "taken" : "outside the grid") + "; part " +
                                          std::to_string(id) + " skipped");
            continue;
        }
        if (Detail* part = CreateDetail(id)) {
            // The angle has to be set before Add, which turns both views to it because the
            // attachment check is skipped. Running the check instead could turn a part
            // differently, depending on which neighbours are already in place.
            part->SetAngle(saved.angles[k]);
            gridInventory->Add(row, col, part, 0.0f, true);
        }
    }
}

void Player::Run() {
    if (_doneBtn) _doneBtn->GetNode().SetActive(false);
    GameMessages::Publish(*this, StateGame::RUN);
    // While kinematic, the body ignores forces and gravity; from here physics moves the car.
    if (_rb) _rb->SetKinematic(false);
}

// The scan order is a game rule, since NextLoss takes the first match. The body stands in two
// cells, so `pick` may see it twice.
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

// A true result does not prove that something was lost: a model no longer on the grid also gives
// true and costs nothing, so a part already removed is not paid for again.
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

// With parts at [1, 3] and [2, 0] the one at [1, 3] goes first. Detached parts count here, unlike
// in the counter check, so they can be lost to a hit as well.
Detail* Player::NextLoss() const {
    return FindOnGrid(
        [](const Detail& d) { return d.DetailData && !PartFactory::IsBody(d.DetailData->ID()); });
}

void Player::MarkNextLoss() {
    Detail* part = NextLoss();
    // Lets a caller repeat the call without restarting the mark. When the next part has changed,
    // the old mark is cleared before the new one is set.
    if (_nextLoss.Get() == part) return;
    ClearLossMark();
    if (!part) return;
    MarkLoss(*part);
    _nextLoss = part;
}

void Player::ClearLossMark() {
    Detail* part = _nextLoss.Get();
    _nextLoss.Reset();
    if (part) UnmarkLoss(*part);
}

void Player::MarkLoss(Detail& part) {
    MarkOnGrid(part);
}

// The cell is looked up at the time of the call, so a part that has moved is marked where it
// stands now. One that is not on the grid gets a mark on its icon alone, with no cell image.
New::Detail::LossMark* Player::MarkOnGrid(Detail& part) {
    if (!part.Detail2D) return nullptr;
    const auto* cell = gridInventory ? gridInventory->Find(&part) : nullptr;
    if (!cell) return New::Detail::LossMark::On(*part.Detail2D, nullptr, glm::vec4(1.0f));
    return New::Detail::LossMark::On(
        *part.Detail2D, cell->GetNode().GetComponent<Engine::UI::Image>(), cell->ownColor);
}

void Player::UnmarkLoss(Detail& part) {
    auto* mark =
        part.Detail2D ? part.Detail2D->GetNode().GetComponent<New::Detail::LossMark>() : nullptr;
    // A mark already in its lost state is left to finish, as the part has gone from the grid.
    if (mark && !mark->IsLost()) mark->Clear();
}

Detail* Player::ForeseeTouch(const glm::vec3& lo, const glm::vec3& hi, Details::ObstacleType type,
                             float seconds) const {
    if (!gridInventory || !_rb || _isDie) return nullptr;
    const float speed = _rb->Velocity().z;
    // A car that stands, crawls or rolls back is not approaching anything.
    if (speed <= 0.1f) return nullptr;
    // The first part to enter: the one whose front is nearest the box, among those level
    // with it. The car runs straight along the course, so its parts meet the box in that order.
    Detail* first = nullptr;
    float front = 0.0f;
    for (const auto& row : gridInventory->items)
        for (const auto& cell : row) {
            Detail* part = cell && cell->detail ? cell->detail.Get() : nullptr;
            if (!part || part == first || !part->Detail3D ||
                !part->Detail3D->GetNode().ActiveInHierarchy())
                continue;
            glm::vec3 a(0.0f), b(0.0f);
            if (!Engine::Physics::BoxCollider::WorldBounds(part->Detail3D->GetNode(), false, a, b))
                continue;
            // Parts that would pass beside, above or below the box are left out; bounds that just
            // meet count as level.
            if (b.x < lo.x || a.x > hi.x || b.y < lo.y || a.y > hi.y) continue;
            if (!first || b.z > front) {
                first = part;
                front = b.z;
            }
        }
    // Drops a front already past the box, or one too far off. At speed 10 and 0.5 seconds the
    // reach is 5: with lo.z at 20, a front at 16 is 4 away and counts, one at 14 is 6 away and
    // does not. A front inside the box gives a negative gap and counts.
    if (!first || front > hi.z || lo.z - front > speed * seconds) return nullptr;
    // The same decisions in the same order as SetDamage for a touched model, so the forecast names
    // the part that the touch would take. With only the body left, NextLoss gives null.
    if (first->DetailData && first->DetailData->ObstacleType() == type) return nullptr;
    if (first->DetailData && PartFactory::IsBody(first->DetailData->ID())) return NextLoss();
    return first;
}

void Player::SetDamage() {
    Detail* part = NextLoss();
    if (part) {
        RemoveDetail(*part);
        return;
    }
    _isDie = true;
    // Written before STOP_GAME goes out, so that its receivers read the run as lost.
    if (_data) _data->LevelManager().IsWin = false;
    SendMessage();
}

// The order matters: the flight is launched while the model is still active, and the mark needs
// the part's cell, which Remove clears. The sign given to Launch alternates, 1 for the first loss
// and -1 for the second.
void Player::RemoveDetail(Detail& detail) {
    Engine::Audio::Mixer::PlayOneShot(*this, _partLostSound.Get());
    if (detail.Detail3D && detail.Detail3D->GetNode().ActiveInHierarchy())
        New::Detail::PartFlight::Launch(GetRuntime(), detail.Detail3D->GetNode(),
                                        _losses++ % 2 == 0 ? 1.0f : -1.0f);
    // The icon flashes on its cell for a moment, then goes; the rules have let go of it now.
    if (New::Detail::LossMark* mark = MarkOnGrid(detail)) mark->Lost();
    // Forgotten here so that a later ClearLossMark or MarkNextLoss does not deal with a part that
    // has gone.
    if (_nextLoss.Get() == &detail) _nextLoss.Reset();
    // `hide` is false to keep the icon visible for its flash. The factory still owns the part, so
    // `detail` stays valid for the effect below.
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
