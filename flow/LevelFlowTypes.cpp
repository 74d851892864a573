/*
 * Ties content type names to C++ classes, behaviours in one registry and assets in another, so
 * that level content naming them can be built.
 */
#include "flow/LevelFlowTypes.h"

#include "building/BonusManager.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "flow/GameManager.h"
#include "flow/Joystick.h"
#include "flow/LevelListSO.h"
#include "flow/LevelManager.h"
#include "flow/LosePanel.h"
#include "flow/Pause.h"
#include "flow/UIManager.h"
#include "flow/UpgradeManager.h"
#include "flow/UpgradesPanel.h"
#include "flow/WinPanel.h"
#include "simulation/EnemyCounter.h"
#include "simulation/EnemySpawnData.h"
#include "simulation/EnemySpawnManager.h"

// The quoted name need not match the qualified C++ name: Managers::GameManager is registered as
// plain "GameManager". A string changed here no longer matches content that uses the old one.
void RegisterLevelFlowTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<Managers::GameManager>("GameManager");
    registry.Register<Managers::LevelManager>("LevelManager");
    registry.Register<Joystick>("Joystick");
    registry.Register<Pause>("Pause");
    registry.Register<UIManager>("UIManager");
    registry.Register<UI::WinPanel>("WinPanel");
    registry.Register<UI::LosePanel>("LosePanel");
    registry.Register<UpgradesPanel>("UpgradesPanel");
    registry.Register<Managers::UpgradeManager>("UpgradeManager");
    registry.Register<BonusManager>("BonusManager");
    registry.Register<Enemies::SpawnSystem::EnemySpawnManager>("EnemySpawnManager");
    registry.Register<EnemyCounter>("EnemyCounter");
}

// Both asset types are needed together, since each level entry in a LevelListSO requires a
// non-null EnemySpawnData.
void RegisterLevelFlowAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<Scriptables::LevelListSO>("LevelListSO");
    registry.Register<Enemies::SpawnSystem::Data::EnemySpawnData>("EnemySpawnData");
}
