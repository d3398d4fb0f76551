#include "GameTypes.h"

#include "Bonus/BonusBase.h"
#include "Car/CarRegistration.h"
#include "Construct/ConstructRegistration.h"
#include "Core/Finish.h"
#include "Core/Managament/ManagamentRegistration.h"
#include "Core/Pool/PoolRegistration.h"
#include "Details/DetailsRegistration.h"
#include "Enemies/EnemyAnimation.h"
#include "Enemies/EnemyBase.h"
#include "EnemyTrigger.h"
#include "Enviroment/AutoDisable.h"
#include "Enviroment/EnviromentRegistration.h"
#include "Enviroment/RaycastHydrant.h"
#include "Enviroment/RaycastMachineGun.h"
#include "New/Detail/DetailRegistration.h"
#include "New/Inventory/InventoryRegistration.h"
#include "New/Player/PlayerRegistration.h"
#include "Obstacles/Fall.h"
#include "Obstacles/ObstacleData.h"
#include "Obstacles/ObstacleFire.h"
#include "Obstacles/ObstacleRock.h"
#include "Obstacles/ObstacleSand.h"
#include "Player/PlayerRegistration.h"
#include "ShowFPS.h"
#include "Skins/SkinsRegistration.h"
#include "Test.h"
#include "UI/UIRegistration.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

// A new folder adds a <Folder>Registration.h/.cpp with its RegisterTypes, called here.
void RegisterGameTypes(Engine::Runtime& runtime) {
    UI::RegisterTypes(runtime);
    Core::Managament::RegisterTypes(runtime);
    Core::Pool::RegisterTypes(runtime);
    Enviroment::RegisterTypes(runtime);
    Details::RegisterTypes(runtime);
    New::Detail::RegisterTypes(runtime);
    New::Inventory::RegisterTypes(runtime);
    New::Player::RegisterTypes(runtime);
    Car::RegisterTypes(runtime);
    Skins::RegisterTypes(runtime);
    Construct::RegisterTypes(runtime);
    Player::RegisterTypes(runtime);

    auto& components = runtime.Registry();
    components.Register<ShowFPS>();
    components.Register<Test>();
    // The course (merged in for the workshop's finish), named here until its folders get
    // their own registration.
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
    runtime.Assets().RegisterType<Obstacles::ObstacleData>("ObstacleData");
}
