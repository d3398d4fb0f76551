#include "GameTypes.h"

#include "Core/Managament/BootScene.h"
#include "Core/Managament/Data.h"
#include "Core/Managament/ExtensionModel.h"
#include "Core/Managament/GameManager.h"
#include "Skins/Skin.h"
#include "Core/Finish.h"
#include "Bonus/BonusBase.h"
#include "Enemies/EnemyAnimation.h"
#include "Enemies/EnemyBase.h"
#include "EnemyTrigger.h"
#include "Enviroment/AutoDisable.h"
#include "Enviroment/RaycastHydrant.h"
#include "Enviroment/RaycastMachineGun.h"
#include "Obstacles/Fall.h"
#include "Obstacles/ObstacleData.h"
#include "Obstacles/ObstacleFire.h"
#include "Obstacles/ObstacleRock.h"
#include "Obstacles/ObstacleSand.h"
#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolContainer.h"
#include "Details/DetailData.h"
#include "Details/RotationDetail.h"
#include "Car/CarMove.h"
#include "Enviroment/Speedometer.h"
#include "New/Detail/Detail2D.h"
#include "New/Detail/Detail3D.h"
#include "New/Inventory/Cell.h"
#include "New/Inventory/DetailInventory.h"
#include "New/Inventory/GridInventory.h"
#include "New/Inventory/Shop.h"
#include "New/Player/Player.h"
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
    components.Register<Core::Managament::GameManager>("GameManager");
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
    components.Register<New::Player::Player>("Player");
    components.Register<Car::CarMove>("CarMove");
    components.Register<Enviroment::Speedometer>("Speedometer");
    components.Register<Test>("Test");
    components.Register<Core::Finish>("Finish");
    components.Register<Obstacles::ObstacleFire>("ObstacleFire");
    components.Register<Obstacles::ObstacleRock>("ObstacleRock");
    components.Register<Obstacles::ObstacleSand>("ObstacleSand");
    components.Register<Obstacles::Fall>("Fall");
    components.Register<Enemies::EnemyBase>("EnemyBase");
    components.Register<Enemies::EnemyAnimation>("EnemyAnimation");
    components.Register<EnemyTrigger>("EnemyTrigger");
    components.Register<Enviroment::RaycastMachineGun>("RaycastMachineGun");
    components.Register<Enviroment::RaycastHydrant>("RaycastHydrant");
    components.Register<Enviroment::AutoDisable>("AutoDisable");
    components.Register<Bonus::BonusBase>("BonusBase");

    auto& assets = runtime.Assets();
    assets.RegisterType<Core::Managament::Data>("Data");
    assets.RegisterType<Skins::Skin>("Skin");
    assets.RegisterType<Details::DetailData>("DetailData");
    assets.RegisterType<Obstacles::ObstacleData>("ObstacleData");
}
