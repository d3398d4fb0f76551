#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <utility>
#include <vector>

#include "Details/ObstacleType.h"
#include "engine/Assets/Sprite.h"
#include "engine/Core/Asset.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Ref.h"
#include "engine/Render/Material.h"

namespace Engine::Storage {
class SettingsStore;
}

namespace Details {

// One catalogue entry: what a part looks like, where neighbours attach, what it counters,
// what it adds to the car's speed and what it sells for. Shared by every instance, never
// changed by play.
class DetailData : public Engine::Asset {
public:
    SCRAPDASH_TYPE_NAME("DetailData");

    enum class DetailType : int32_t {
        Simple = 0,
        People = 1,
        Wheel = 2,
        Massive = 3,
        FarAttack = 4,
        Block = 5,
        Shotgun = 6,
        Hydrant = 7,
        Drill = 8,
        Gatling = 9,
        JetEngine = 10,
        Ramp = 11,
        Rotor = 12,
        Plough = 13,
    };

    // Sides of the part, in its own unrotated frame, that offer an attachment.
    struct AnchorPoint {
        bool up = false;
        bool right = false;
        bool bottom = false;
        bool left = false;
        void Describe(Engine::Fields& f);
        friend bool operator==(const AnchorPoint&, const AnchorPoint&) = default;
    };

    static constexpr const char* _angleName = "angleName";

    void Describe(Engine::Fields& f) override;

    int ID() const { return _id; }
    Details::ObstacleType ObstacleType() const { return _obstacleType; }
    DetailType Detail_Type() const { return _detailType; }
    int Length() const { return _length; }
    int Height() const { return _height; }
    float Speed() const { return _speed; }
    int HP() const { return _hp; }
    int Price() const { return _price; }
    bool CanSell() const { return _canSell; }
    const AnchorPoint& Points() const { return _points; }
    const AnchorPoint& WorkPoints() const { return _workPoints; }
    bool IsHold() const { return isHold; }
    Engine::Assets::Sprite* Sprite2d() const { return _sprite2d.Get(); }
    Engine::Assets::Sprite* Sprite3d() const { return _sprite3d.Get(); }
    Engine::NodeTemplate* Template() const { return _template.Get(); }
    const glm::vec4& Color() const { return _color; }
    const std::vector<Engine::Render::Material>& Materials() const { return _materials; }
    bool IsAnotherColor() const { return _anotherColor; }
    int DefaultAngle() const { return _angle; }

    // The default angle kept in the settings store under "angleName" + the asset's name.
    void Load(Engine::Storage::SettingsStore& settings);
    void Save(Engine::Storage::SettingsStore& settings) const;
    // Makes exactly one working side: 0 up, 1 left, 2 bottom, 3 right; others clear all four.
    void SetWorkSide(int num);

    // Index of the first entry with this id, or 0 when none has it.
    static size_t IndexOf(const std::vector<DetailData*>& catalogue, int id);

private:
    int _id = 0;
    Details::ObstacleType _obstacleType = Details::ObstacleType::Nothing;
    DetailType _detailType = DetailType::Simple;
    int _length = 1;
    int _height = 1;
    float _speed = 0.0f;
    int _hp = 1;
    int _price = 0;
    bool _canSell = false;
    AnchorPoint _points;
    AnchorPoint _workPoints;
    bool isHold = false;
    Engine::Ref<Engine::Assets::Sprite> _sprite3d;
    Engine::Ref<Engine::Assets::Sprite> _sprite2d;
    int _angle = 0;
    Engine::Ref<Engine::NodeTemplate> _template;
    glm::vec4 _color{0.0f};
    std::vector<Engine::Render::Material> _materials;
    bool _anotherColor = false;
};

}  // namespace Details

template <>
struct Engine::EnumNames<Details::DetailData::DetailType> {
    static constexpr bool defined = true;
    using E = Details::DetailData::DetailType;
    static constexpr std::array<std::pair<E, const char*>, 14> table{{
        {E::Simple, "Simple"},
        {E::People, "People"},
        {E::Wheel, "Wheel"},
        {E::Massive, "Massive"},
        {E::FarAttack, "FarAttack"},
        {E::Block, "Block"},
        {E::Shotgun, "Shotgun"},
        {E::Hydrant, "Hydrant"},
        {E::Drill, "Drill"},
        {E::Gatling, "Gatling"},
        {E::JetEngine, "JetEngine"},
        {E::Ramp, "Ramp"},
        {E::Rotor, "Rotor"},
        {E::Plough, "Plough"},
    }};
};
