#pragma once

#include "engine/core/ConnectedLink.h"
#include "engine/ecs/Entity.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec2.hpp>

namespace Engine
{
class EntityCommandBuffer;
}

namespace Enemies::SpawnSystem::Data
{
class EnemySpawnData;
}

namespace Managers
{
class LevelLayout;
}

namespace SharedECS
{

// The one link of the combat simulation, and of the base building above it, to the level flow at the top:
// what the systems, conversions, the wave player and the shops read of the level being played, and where
// they report kills, coins and deaths and open the upgrade cards. The level flow
// (the game manager, the hero spawner, the revive offer, the joystick, the upgrades) fills it in, and the
// application connects it once at start-up, so no simulation code reaches up into the flow's managers.
//
// Until one is connected (simulation-only tests) Current() answers a link to no level: no hero, nothing
// played, and the reports are dropped by their callers with a logged error. Main thread only.
class LevelLink : public Engine::ConnectedLink<LevelLink>
{
public:
    virtual ~LevelLink() = default;

    // ---- the hero ----
    // The hero is placed and followed by the camera; false without a hero spawner.
    virtual bool HeroReady() const { return false; }
    // The hero's entity: the null entity until the first hero hands itself over.
    virtual Engine::Entity Hero() const { return Engine::Entity::Null; }
    // The hero's conversion hands the new hero entity over. False when nothing takes it (no hero spawner).
    virtual bool SetPlayer(Engine::Entity /*hero*/) { return false; }

    // ---- the level being played ----
    // A level controller exists in the loaded scenes.
    virtual bool HasLevelFlow() const { return false; }
    // The level is won or lost; never cleared within the scene.
    virtual bool LevelDecided() const { return false; }
    // The wave schedule of the level being played; nullptr without one.
    virtual const Enemies::SpawnSystem::Data::EnemySpawnData* PlayedSchedule() const { return nullptr; }
    // The layout of the level being played; nullptr without one.
    virtual Managers::LevelLayout* PlayedLayout() const { return nullptr; }

    // ---- reports (each needs HasLevelFlow) ----
    // The enemies that died in a frame, once per frame.
    virtual void OnEnemyKilled(int /*amount*/) {}
    // The hero (playerKilled) or the base died.
    virtual void OnLose(bool /*playerKilled*/) {}
    // The coins picked up in a frame.
    virtual void AddMoney(int /*amount*/) {}

    // ---- the revive offer ----
    // The scene has a revive offer at all.
    virtual bool HasReviveOffer() const { return false; }
    // An offer may be made now.
    virtual bool CanShowRevive() const { return false; }
    // Opens the offer.
    virtual void ShowRevive() {}
    // The offer is up.
    virtual bool ReviveShowing() const { return false; }

    // ---- the player's input and upgrades ----
    // The on-screen stick's direction and strength; zero without a stick.
    virtual glm::vec2 JoystickInput() const { return glm::vec2(0.0f); }
    // A touch is on the stick; false without a stick. Shop zones pause while it is held.
    virtual bool JoystickPressed() const { return false; }
    // Locks (false) or unlocks the stick; nothing without a stick. The nuke's drop locks it while it plays.
    virtual void SetJoystickActive(bool /*active*/) {}
    // Opens the upgrade cards of `mode` (the shops' card purchases). False when there is no screen hub to
    // open them.
    virtual bool ShowUpgrades(UpgradeMode /*mode*/) { return false; }
    // Gives the weapon entity of a hand the fire values of `type` at the saved upgrade levels, through `ecb`.
    // False when there is no upgrade manager to ask.
    virtual bool SetWeaponData(CharacterWeaponType /*type*/, Engine::Entity /*weaponEntity*/,
                               Engine::EntityCommandBuffer& /*ecb*/)
    {
        return false;
    }
};

} // namespace SharedECS
