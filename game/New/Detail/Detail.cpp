/*
 * Builds a part by moving the given Refs to its data and two views into the members; its angle
 * starts at 0.
 */
#include "New/Detail/Detail.h"

#include <utility>

#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"

namespace New::Detail {

Detail::Detail(Engine::Ref<Details::DetailData> data, Engine::Ref<New::Detail::Detail2D> icon,
               Engine::Ref<New::Detail::Detail3D> model)
    : DetailData(std::move(data)), Detail2D(std::move(icon)), Detail3D(std::move(model)) {}

}  // namespace New::Detail
