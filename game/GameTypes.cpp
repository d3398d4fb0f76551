/*
 * Fills the runtime's registry in one pass: the folder functions run one after another on the same
 * runtime, then the classes that belong to no folder are added. Scene files refer to components by
 * registered name, so this has to run before a scene that uses them is loaded.
 */
#include "GameTypes.h"

#include "Bonus/BonusRegistration.h"
#include "Car/CarRegistration.h"
#include "Construct/ConstructRegistration.h"
#include "Core/CoreRegistration.h"
#include "Core/Managament/ManagamentRegistration.h"
#include "Core/Pool/PoolRegistration.h"
#include "Core/UI/UIRegistration.h"
#include "Details/DetailsRegistration.h"
#include "Enemies/EnemiesRegistration.h"
#include "EnemyTrigger.h"
#include "Enviroment/EnviromentRegistration.h"
#include "New/Detail/DetailRegistration.h"
#include "New/Inventory/InventoryRegistration.h"
#include "New/Player/PlayerRegistration.h"
#include "Obstacles/ObstaclesRegistration.h"
#include "Player/PlayerRegistration.h"
#include "ShowFPS.h"
#include "Skins/SkinsRegistration.h"
#include "Test.h"
#include "UI/UIRegistration.h"
#include "engine/Core/AssetLoader.h"
#include "engine/Core/Runtime.h"

// A new folder adds a <Folder>Registration.h/.cpp with its RegisterTypes, called here.
void RegisterGameTypes(Engine::Runtime& runtime) {
    // UI and Core::UI, like Player and New::Player, are separate namespaces with their own
    // RegisterTypes, so neither call of a pair covers the other.
    UI::RegisterTypes(runtime);
    Core::Managament::RegisterTypes(runtime);
    Core::Pool::RegisterTypes(runtime);
    Core::UI::RegisterTypes(runtime);
    Enviroment::RegisterTypes(runtime);
    Details::RegisterTypes(runtime);
    New::Detail::RegisterTypes(runtime);
    New::Inventory::RegisterTypes(runtime);
    New::Player::RegisterTypes(runtime);
    Car::RegisterTypes(runtime);
    Skins::RegisterTypes(runtime);
    Core::RegisterTypes(runtime);
    Obstacles::RegisterTypes(runtime);
    Enemies::RegisterTypes(runtime);
    Bonus::RegisterTypes(runtime);
    Construct::RegisterTypes(runtime);
    Player::RegisterTypes(runtime);

    // Even a component without behaviour, such as EnemyTrigger, needs its line here for scene
    // files to know its name.
    auto& components = runtime.Registry();
    components.Register<ShowFPS>();
    components.Register<EnemyTrigger>();
    components.Register<Test>();
}
