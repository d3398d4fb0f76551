#pragma once
#include "Details/DetailData.h"
#include "engine/Core/Object.h"
#include "engine/Core/Ref.h"

namespace UI {
class DetailIconView;
}

namespace Details {

class Detail3DView;

// A part of the first construction set: its catalogue entry, its model on the car and its
// icon on the construction screen. An Object, so icons hold it by Ref; the car side
// (ConstructController3d) makes and owns every one.
class Detail : public Engine::Object {
public:
    Engine::Ref<DetailData> detailData;
    Engine::Ref<Detail3DView> detail3d;
    Engine::Ref<UI::DetailIconView> cell;
};

}  // namespace Details
