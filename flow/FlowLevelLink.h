#pragma once

#include "simulation/LevelLink.h"

namespace Managers
{

// The level flow's side of the combat simulation's link: every answer is read from the game scene's
// managers as they are at the moment of the call (the game manager, the hero spawner, the revive overlay,
// the joystick, the upgrade manager, the screen hub), so scene reloads need no reconnection. Stateless; the application
// connects the one instance at start-up.
class FlowLevelLink final : public SharedECS::LevelLink
{
public:
    static FlowLevelLink& Instance();

    bool HeroReady() const override;
    Engine::Entity Hero() const override;
    bool SetPlayer(Engine::Entity hero) override;

    bool HasLevelFlow() const override;
    bool LevelDecided() const override;
    const Enemies::SpawnSystem::Data::EnemySpawnData* PlayedSchedule() const override;
    LevelLayout* PlayedLayout() const override;

    void OnEnemyKilled(int amount) override;
    void OnLose(bool playerKilled) override;
    void AddMoney(int amount) override;

    bool HasReviveOffer() const override;
    bool CanShowRevive() const override;
    void ShowRevive() override;
    bool ReviveShowing() const override;

    glm::vec2 JoystickInput() const override;
    bool JoystickPressed() const override;
    void SetJoystickActive(bool active) override;
    bool ShowUpgrades(UpgradeMode mode) override;
    bool SetWeaponData(CharacterWeaponType type, Engine::Entity weaponEntity,
                       Engine::EntityCommandBuffer& ecb) override;
};

} // namespace Managers
