#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "Construct/SidePoint.h"
#include "Construct/StartDetail.h"
#include "Details/Detail.h"
#include "Details/DetailData.h"
#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Physics/RigidBody.h"
#include "engine/Reactive/SubscriptionBag.h"

namespace Car {
class CarMove;
}
namespace UI {
class DetailIconView;
}

namespace Details {
class Detail3DView;
}

namespace Construct {

// The car side of the first construction set, on the car's node: it makes this set's part
// records and their models, places a model on the car and ties it to the car's body with a
// joint, keeps the car's speed at the sum of the shown parts, and drives the car through
// CarMove from Done until the run ends, with a velocity clamp of its own.
class ConstructController3d : public Engine::Component {
public:
    SCRAPDASH_TYPE_NAME("ConstructController3d");

    void Describe(Engine::Fields& f) override;

    // Loads the part catalogue.
    void InitDetails();
    // Clones the entry's model under the car, hidden, and gives it what this set needs of a
    // model: its view, a body and a joint to the car. The view is handed back, so the
    // part's record can reach its model.
    Details::Detail3DView* Create3DDetail(int id);
    Details::Detail* CreateDetail(Details::Detail3DView* detail, int id,
                                  UI::DetailIconView* cellView);
    // Shows the part's model at `targetPosition` on the car and anchors its joint there.
    void SetPositionForDetail(Details::Detail* detail, const glm::vec3& targetPosition);
    // Kept for the scene's tools; parts are placed by cell, not side by side.
    void SetPositionForDetail(Details::Detail3DView* connectDetail, Details::Detail3DView* toDetail,
                              SidePoint side);
    // The first catalogue entry with this id; 0 when there is none.
    int GetIndexDetail(int id) const;
    // The first record of this kind in `details`; 0 when there is none.
    int GetIndexDetail(Details::DetailData::DetailType detailType) const;
    // The point opposite `side` on a ring of `countPoints` points.
    int GetPointIndexForConnectDetail(SidePoint side, int countPoints) const;
    void SetEnableOrDisable(Details::Detail* detail, bool value);
    // The Done button: the car starts driving.
    void Done();

    bool IsRunning() const { return _disposable.Count() > 0 && !_disposable.IsEnded(); }
    const std::vector<Engine::Ref<Details::DetailData>>& Catalogue() const { return _detailsData; }

    StartDetail startDetails;
    // Every record made by CreateDetail, in creation order.
    std::vector<std::unique_ptr<Details::Detail>> details;

    // Above this the car's vertical speed is cut (units per second).
    static constexpr float kMaxVerticalSpeed = 4.0f;
    // Above this angular speed the car's linear velocity is stopped (radians per second).
    static constexpr float kMaxAngularSpeed = 4.0f;

private:
    void RefreshSpeed();
    void SendMessage();
    void StopMove();
    void Run();
    void CheckVelocity();
    static bool Shown(const Details::Detail& detail);

    std::vector<Engine::Ref<Details::DetailData>> _detailsData;
    Engine::Ref<Engine::Physics::RigidBody> _rb;
    Engine::Ref<Car::CarMove> _move;
    // Mass of a part's own body, tied to the car's.
    float _partMass = 1.0f;
    static constexpr int _step = 2;
    const std::string _detailPath = "Details";
    Engine::Reactive::SubscriptionBag _disposable;
};

}  // namespace Construct
