#pragma once
#include "Details/DetailData.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace New::Detail {

class Detail2D;
class Detail3D;

// A part that exists in a level: its catalogue entry and its two views. An Object, so the
// tray, the grid and the drag handler hold it by Ref; whoever creates it (the vehicle) owns it.
class Detail : public Engine::Object {
public:
    Detail() = default;
    Detail(Engine::Ref<Details::DetailData> data, Engine::Ref<New::Detail::Detail2D> icon,
           Engine::Ref<New::Detail::Detail3D> model);

    // The part's rotation on the grid in degrees; may be negative.
    int Angle() const { return _angle; }
    void SetAngle(int angle) { _angle = angle; }

    Engine::Ref<Details::DetailData> DetailData;
    Engine::Ref<New::Detail::Detail2D> Detail2D;
    Engine::Ref<New::Detail::Detail3D> Detail3D;

private:
    int _angle = 0;
};

}  // namespace New::Detail
