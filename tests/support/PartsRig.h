#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Car/CarMove.h"
#include "Details/DetailData.h"
#include "New/Detail/Detail.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Inventory/Shop.h"
#include "New/Player/PartFactory.h"
#include "engine/Assets/Sprite.h"
#include "engine/Core/NodeTemplate.h"
#include "engine/Core/Runtime.h"
#include "engine/Physics/RigidBody.h"

namespace TestSupport {

// A catalogue entry made in code from the fields a content file would hold.
Details::DetailData* AddDetailData(Engine::Runtime& runtime, const std::string& path,
                                   const Engine::Json& fields);
// A blank sprite of the given size under `path`.
Engine::Assets::Sprite* AddSprite(Engine::Runtime& runtime, const std::string& path, int width,
                                  int height);

// A car laid out like the content's car template, with a grid of rows x columns cells:
//   Car (RigidBody, BoxCollider, CarMove) / Details
//                                         / Canvas (Canvas) / Panel / Grid (GridInventory) /
//                                         Cell0...
// The grid is initialised. `carType` names the car's motion component (a registered
// CarMove or a test subclass); `bodyFields` and `carFields` add to the body's and car's fields.
class PartsRig {
public:
    PartsRig(Engine::Runtime& runtime, int rows, int columns,
             const std::string& carType = "CarMove",
             const Engine::Json& bodyFields = Engine::Json::object(),
             const Engine::Json& carFields = Engine::Json::object(),
             const Engine::Json& canvasChildren = Engine::Json::array());
    ~PartsRig();

    // A part of this entry, made by the game's part factory: an icon on the canvas and a
    // model in the parts container, in neither the grid nor a tray. The rig owns it.
    New::Detail::Detail* MakePart(Details::DetailData* data, const std::string& name = "Part");

    Engine::Runtime& runtime;
    Engine::Node* car = nullptr;
    Engine::Node* details = nullptr;
    Engine::Node* canvas = nullptr;
    Engine::Physics::RigidBody* body = nullptr;
    Car::CarMove* move = nullptr;
    New::Inventory::GridInventory* grid = nullptr;
    // Set when the canvas holds them (TrayRig).
    New::Inventory::DetailInventory* tray = nullptr;
    New::Inventory::Shop* shop = nullptr;

private:
    std::unique_ptr<Engine::NodeTemplate> _iconTemplate;
    std::unique_ptr<New::Player::PartFactory> _factory;
};

// The sprites of the tray's upgrade button and of the sell area, blank and of distinct sizes
// so a native-size change shows: "Test/UI/Button0" 300x120, "Button1" 310x130, "Coin0" 60x60,
// "Coin1" 70x70, "Arrow0" 40x50, "Arrow1" 44x54, "Sell0" 200x200, "Sell1" 220x220.
void AddTraySprites(Engine::Runtime& runtime);
Engine::Assets::Sprite* TraySprite(Engine::Runtime& runtime, const std::string& name);

// A PartsRig whose canvas also holds the tray and the sell area, laid out like the content's:
//   Canvas / Tray (DetailInventory) / Header, UpgradeButton / Coin, Arrow, Price,
//                                      Viewport / Content (HorizontalLayout, 1200 x 150)
//          / Sell (Image, Shop, AnimationStateMachine switched off)
// The tray is not initialised (the vehicle does that: tray->Init(capacity)).
std::unique_ptr<PartsRig> TrayRig(Engine::Runtime& runtime, int rows, int columns,
                                  const std::string& carType = "CarMove");

// The icon's turn in the grid's terms (0..360) and the model's local turn about x.
float IconAngle(const New::Detail::Detail& part);
float ModelAngleX(const New::Detail::Detail& part);
bool ModelShown(const New::Detail::Detail& part);
bool MarkerShown(const New::Detail::Detail& part);

}  // namespace TestSupport
