/*
 * Keeps the part records of the car under construction and carries them over into the run.
 * InitDetails has to fill the catalogue first, since Create3DDetail and CreateDetail look parts up
 * in it. Models start hidden; placing one shows it, joins it to the car's body and recounts the
 * speed passed to CarMove. Done then subscribes a physics step that calls CarMove's Move and
 * limits the result, until STOP_GAME ends it.
 */
#include "Construct/ConstructController3d.h"

#include "Car/CarMove.h"
#include "Core/Notify/GameMessages.h"
#include "Details/Detail3DView.h"
#include "New/Detail/Detail3D.h"
#include "UI/DetailIconView.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Fields.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/Joint.h"

namespace Construct {

using Core::Notify::GameMessages;
using Core::Notify::StateGame;
using Details::Detail;
using Details::Detail3DView;
using Details::DetailData;

void ConstructController3d::Describe(Engine::Fields& f) {
    f("_rb", _rb)("_move", _move)("startDetails", startDetails)("_partMass", _partMass);
}

void ConstructController3d::InitDetails() {
    // Clearing first lets a second call reload the catalogue without doubling its entries.
    _detailsData.clear();
    for (DetailData* entry : GetRuntime().Assets().LoadAll<DetailData>(_detailPath))
        _detailsData.emplace_back(entry);
}

// A missing id gives the same answer as the first entry, so Create3DDetail and CreateDetail fall
// back to that entry for an unknown id. Callers must check for an empty catalogue before indexing
// with the result.
int ConstructController3d::GetIndexDetail(int id) const {
    for (size_t i = 0; i < _detailsData.size(); ++i)
        if (_detailsData[i] && _detailsData[i]->ID() == id) return static_cast<int>(i);
    return 0;
}

// Searches the records made so far, not the catalogue. The 0 for a missing kind is a valid index
// only when details is not empty.
int ConstructController3d::GetIndexDetail(DetailData::DetailType detailType) const {
    for (size_t i = 0; i < details.size(); ++i)
        if (details[i]->detailData && details[i]->detailData->Detail_Type() == detailType)
            return static_cast<int>(i);
    return 0;
}

// Walks side + 2 steps round the ring from point 0, wrapping after the last point. With 4 points,
// side 1 takes 3 steps and ends at 3, while side 3 takes 5 steps and ends at 1. With one point or
// fewer the result stays 0.
int ConstructController3d::GetPointIndexForConnectDetail(SidePoint side, int countPoints) const {
    int index = 0;
    const int steps = static_cast<int>(side) + _step;
    for (int i = 0; i < steps; ++i) index = index + 1 < countPoints ? index + 1 : 0;
    return index;
}

Detail3DView* ConstructController3d::Create3DDetail(int id) {
    if (_detailsData.empty()) return nullptr;
    DetailData* entry = _detailsData[GetIndexDetail(id)].Get();
    if (!entry || !entry->Template()) return nullptr;
    Engine::Node* node = GetRuntime().Instantiate(*entry->Template(), &GetNode());
    if (!node) return nullptr;
    // Hidden before this set's pieces are added, so the body enters the world only once
    // the part is placed.
    node->SetActive(false);
    // Each component is added only if the template lacks it, so a view, body or joint set up in
    // the template keeps its own settings.
    auto* view = node->GetComponent<Detail3DView>();
    if (!view) {
        view = node->AddComponent<Detail3DView>();
        if (auto* model = node->GetComponent<New::Detail::Detail3D>())
            view->SetMeshRenderer(model->Mesh());
    }
    if (!node->GetComponent<Engine::Physics::RigidBody>()) {
        auto* body = node->AddComponent<Engine::Physics::RigidBody>();
        body->SetMass(_partMass);
        // The joint carries the part; its own weight would only make it sag.
        body->SetUseGravity(false);
    }
    if (!node->GetComponent<Engine::Physics::Joint>()) node->AddComponent<Engine::Physics::Joint>();
    return view;
}

// The record is made even without a model or a catalogue entry, so users of detail3d and
// detailData must test them. The controller owns the record; the returned pointer stays valid as
// the vector grows, because each record has its own allocation.
Detail* ConstructController3d::CreateDetail(Detail3DView* detail, int id,
                                            UI::DetailIconView* cellView) {
    auto record = std::make_unique<Detail>();
    if (!_detailsData.empty()) record->detailData = _detailsData[GetIndexDetail(id)];
    record->detail3d = detail;
    record->cell = cellView;
    details.push_back(std::move(record));
    return details.back().get();
}

void ConstructController3d::SetPositionForDetail(Detail* detail, const glm::vec3& targetPosition) {
    if (!detail) return;
    // The part is shown before it is moved and joined, and this call also brings the car's speed
    // up to date.
    SetEnableOrDisable(detail, true);
    Detail3DView* view = detail->detail3d.Get();
    if (!view) return;
    view->GetNode().SetLocalPosition(targetPosition);
    // Dropping and setting the connected body anchors the joint anew at the new place.
    if (auto* joint = view->GetNode().GetComponent<Engine::Physics::Joint>()) {
        joint->SetConnectedBody(nullptr);
        joint->SetConnectedBody(_rb.Get());
    }
}

void ConstructController3d::SetPositionForDetail(Detail3DView*, Detail3DView*, SidePoint) {}

void ConstructController3d::SetEnableOrDisable(Detail* detail, bool value) {
    if (detail && detail->detail3d) {
        Engine::Node& node = detail->detail3d->GetNode();
        if (node.ActiveInHierarchy() != value) node.SetActive(value);
    }
    // The recount runs even if the part has no model or was already in the wanted state.
    RefreshSpeed();
}

// Looks at the model's own flag, so an inactive parent does not take the part out of the speed
// sum.
bool ConstructController3d::Shown(const Detail& detail) {
    return detail.detail3d && detail.detail3d->GetNode().ActiveSelf();
}

void ConstructController3d::RefreshSpeed() {
    float sum = 0.0f;
    // Summing afresh keeps repeated showing or hiding of one part from adding its speed twice.
    for (const auto& record : details)
        if (Shown(*record) && record->detailData) sum += record->detailData->Speed();
    if (_move) _move->SetSpeed(sum);
}

void ConstructController3d::Done() {
    if (_rb) _rb->SetKinematic(false);
    if (_disposable.Count() > 0) return;  // already running
    if (_move) _move->canMove = true;
    GetRuntime().EveryPhysicsStep().Subscribe({*this, _disposable}, [this](const auto&) { Run(); });
    GameMessages::Receive(GetRuntime(), StateGame::STOP_GAME).Subscribe(*this, [this](const auto&) {
        StopMove();
    });
    // RUN goes out last, when the drive and the STOP_GAME handler are already in place for
    // whatever its receivers do.
    SendMessage();
}

void ConstructController3d::SendMessage() {
    GameMessages::Publish(*this, StateGame::RUN);
}

void ConstructController3d::StopMove() {
    // For good: a later Done adds no drive of its own.
    _disposable.End();
    if (_move) _move->canMove = false;
}

void ConstructController3d::Run() {
    // Move writes the new velocity first, so the limits below apply to this step's value.
    if (_move) _move->Move();
    CheckVelocity();
}

void ConstructController3d::CheckVelocity() {
    if (!_rb) return;
    glm::vec3 v = _rb->Velocity();
    // Only upward speed is limited, and it drops to zero rather than to the limit: 4.5 becomes 0,
    // while a fall at -10 is left alone.
    if (v.y > kMaxVerticalSpeed) {
        v.y = 0.0f;
        _rb->SetVelocity(v);
    }
    // The length covers spin about all axes together. Linear velocity is zeroed and the spin
    // itself is left as it is.
    if (glm::length(_rb->AngularVelocity()) > kMaxAngularSpeed) _rb->SetVelocity(glm::vec3(0.0f));
}

}  // namespace Construct
