#include "GameTypes.h"

#include "Core/Managament/BootScene.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/ExtensionModel.h"
#include "Skins/Skin.h"
#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolContainer.h"
#include "Details/DetailData.h"
#include "Details/RotationDetail.h"
#include "Car/CarMove.h"
#include "Construct/ConstructController3d.h"
#include "Construct/ConstructControllerUI.h"
#include "Construct/Inventory.h"
#include "Construct/WorkshopKit.h"
#include "Details/Detail3DView.h"
#include "Player/PlayerBase.h"
#include "Enviroment/Speedometer.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/Cell.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Inventory/Shop.h"
#include "Test.h"
#include "UI/UiGameTypes.h"
#include "Enviroment/Bullet.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

void RegisterGameTypes(Engine::Runtime& runtime) {
    RegisterUiGameTypes(runtime);
    auto& components = runtime.Registry();
    components.Register<Core::Managament::BootScene>("BootScene");
    components.Register<Core::Managament::ExtensionModel>("ExtensionModel");
    components.Register<Core::Pool::Pool>("Pool");
    components.Register<Core::Pool::PoolContainer>("PoolContainer");
    components.Register<Enviroment::Bullet>("Bullet");
    components.Register<Details::RotationDetail>("RotationDetail");
    components.Register<New::Detail::Detail2D>("Detail2D");
    components.Register<New::Detail::Detail3D>("Detail3D");
    components.Register<New::Inventory::Cell>("Cell");
    components.Register<New::Inventory::GridInventory>("GridInventory");
    components.Register<New::Inventory::DetailInventory>("DetailInventory");
    components.Register<New::Inventory::Shop>("Shop");
    components.Register<Car::CarMove>("CarMove");
    components.Register<Enviroment::Speedometer>("Speedometer");
    components.Register<Details::Detail3DView>("Detail3DView");
    components.Register<Construct::ConstructController3d>("ConstructController3d");
    components.Register<Construct::ConstructControllerUI>("ConstructControllerUI");
    components.Register<Construct::Inventory>("Inventory");
    components.Register<Construct::WorkshopKit>("WorkshopKit");
    components.Register<Player::PlayerBase>("PlayerBase");
    components.Register<Test>("Test");

    auto& assets = runtime.Assets();
    assets.RegisterType<Core::Managament::Data>("Data");
    assets.RegisterType<Skins::Skin>("Skin");
    assets.RegisterType<Details::DetailData>("DetailData");
}
