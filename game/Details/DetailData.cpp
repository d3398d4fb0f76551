/*
 * Maps a catalogue entry's fields for loading, keeps its default angle in the settings store, and
 * offers helpers for the working side and for lookup by id.
 */
#include "Details/DetailData.h"

#include "engine/Core/Fields.h"
#include "engine/Storage/SettingsStore.h"

namespace Details {

void DetailData::Describe(Engine::Fields& f) {
    f("_id", _id)("_obstacleType", _obstacleType)("_detailType", _detailType)("_length", _length)(
        "_height", _height)("_speed", _speed)("_hp", _hp)("_price", _price)("_canSell", _canSell)(
        "_points", _points)("_workPoints", _workPoints)("isHold", isHold)("_sprite3d", _sprite3d)(
        "_sprite2d", _sprite2d)("_angle", _angle)("_template", _template)("_color", _color)(
        "_materials", _materials)("_anotherColor", _anotherColor);
}

// A key not stored yet gives 0, which replaces the angle the entry held before.
void DetailData::Load(Engine::Storage::SettingsStore& settings) {
    _angle = settings.GetInt(std::string(_angleName) + Name(), 0);
}

void DetailData::Save(Engine::Storage::SettingsStore& settings) const {
    settings.SetInt(std::string(_angleName) + Name(), _angle);
}

// The numbers go counter-clockwise from the top, unlike the clockwise order of AnchorPoint's
// members. Clearing first is what keeps the sides exclusive.
void DetailData::SetWorkSide(int num) {
    _workPoints = AnchorPoint{};
    switch (num) {
        case 0:
            _workPoints.up = true;
            break;
        case 1:
            _workPoints.left = true;
            break;
        case 2:
            _workPoints.bottom = true;
            break;
        case 3:
            _workPoints.right = true;
            break;
        default:
            break;
    }
}

// A result of 0 can mean the first entry, no match or an empty catalogue, so check before indexing
// with it.
size_t DetailData::IndexOf(const std::vector<DetailData*>& catalogue, int id) {
    for (size_t i = 0; i < catalogue.size(); ++i)
        if (catalogue[i] && catalogue[i]->ID() == id) return i;
    return 0;
}

void DetailData::AnchorPoint::Describe(Engine::Fields& f) {
    f("up", up)("right", right)("bottom", bottom)("left", left);
}

}  // namespace Details
