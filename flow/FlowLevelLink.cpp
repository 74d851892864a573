/*
 * Connects the combat simulation to the game scene's managers by forwarding each call through the
 * manager's static instance handle. A handle can be empty, so it is checked on each call before
 * its manager is used. Questions then answer false, null or zero, and reports are dropped without
 * a log line. SetPlayer, ShowUpgrades and SetWeaponData return false instead, so the caller can
 * tell that nothing received the call.
 */
#include "flow/FlowLevelLink.h"

#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/LevelManager.h"
#include "flow/ReviveOverlay.h"
#include "flow/UIManager.h"
#include "flow/UpgradeManager.h"

namespace Managers
{

FlowLevelLink& FlowLevelLink::Instance()
{
    // Built on the first call and then shared; the language makes this initialisation thread-safe.
    static FlowLevelLink link;
    return link;
}

// ---- the hero ----

bool FlowLevelLink::HeroReady() const
{
    return HeroSpawner::Ready();
}

Engine::Entity FlowLevelLink::Hero() const
{
    const HeroSpawner* spawner = HeroSpawner::instance.Get();
    return spawner != nullptr ? spawner->player() : Engine::Entity::Null;
}

bool FlowLevelLink::SetPlayer(Engine::Entity hero)
{
    // The hero may convert before the spawner has woken (both are created with the scene).
    if (!HeroSpawner::instance)
    {
        // The result is stored in the spawner's own static handle, so Hero() finds it too. If the
        // search finds nothing, the handle stays empty and the next call searches again.
        HeroSpawner::instance = Engine::SceneManager::FindObjectOfType<HeroSpawner>();
    }
    HeroSpawner* spawner = HeroSpawner::instance.Get();
    if (spawner == nullptr)
    {
        return false;
    }
    spawner->SetPlayer(hero);
    return true;
}

// ---- the level being played ----

bool FlowLevelLink::HasLevelFlow() const
{
    // Separates "no game manager" from "level still open", since LevelDecided() answers false to
    // both.
    return GameManager::instance.Get() != nullptr;
}

bool FlowLevelLink::LevelDecided() const
{
    const GameManager* game = GameManager::instance.Get();
    return game != nullptr && game->finish();
}

const Enemies::SpawnSystem::Data::EnemySpawnData* FlowLevelLink::PlayedSchedule() const
{
    const GameManager* game = GameManager::instance.Get();
    // Null has three causes: no game manager, no current level, or a level whose schedule
    // reference yields nothing.
    return game != nullptr && game->currentLevel() != nullptr ? game->currentLevel()->spawnData.Get() : nullptr;
}

LevelLayout* FlowLevelLink::PlayedLayout() const
{
    const GameManager* game = GameManager::instance.Get();
    return game != nullptr ? game->Level() : nullptr;
}

// ---- reports ----

void FlowLevelLink::OnEnemyKilled(int amount)
{
    if (GameManager* game = GameManager::instance.Get())
    {
        // The game manager ignores amounts of zero or less, and the kill that reaches the level's
        // total wins it within this call.
        game->OnEnemyKilled(amount);
    }
}

void FlowLevelLink::OnLose(bool playerKilled)
{
    if (GameManager* game = GameManager::instance.Get())
    {
        // Only the first decision counts: after a win or an earlier loss this changes nothing. The
        // flag just selects which analytics event is logged.
        game->OnLose(playerKilled);
    }
}

void FlowLevelLink::AddMoney(int amount)
{
    if (GameManager* game = GameManager::instance.Get())
    {
        game->AddMoney(amount);
    }
}

// ---- the revive offer ----

bool FlowLevelLink::HasReviveOffer() const
{
    return UI::ReviveOverlay::instance.Get() != nullptr;
}

bool FlowLevelLink::CanShowRevive() const
{
    const UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
    // False also when there is no overlay; HasReviveOffer() tells the two cases apart.
    return overlay != nullptr && overlay->CanShow();
}

void FlowLevelLink::ShowRevive()
{
    if (UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get())
    {
        overlay->Show();
    }
}

bool FlowLevelLink::ReviveShowing() const
{
    const UI::ReviveOverlay* overlay = UI::ReviveOverlay::instance.Get();
    return overlay != nullptr && overlay->showing();
}

// ---- the player's input and upgrades ----

glm::vec2 FlowLevelLink::JoystickInput() const
{
    const Joystick* joystick = Joystick::instance.Get();
    return joystick != nullptr ? joystick->input : glm::vec2(0.0f);
}

bool FlowLevelLink::JoystickPressed() const
{
    const Joystick* joystick = Joystick::instance.Get();
    return joystick != nullptr && joystick->pressed;
}

void FlowLevelLink::SetJoystickActive(bool active)
{
    if (Joystick* joystick = Joystick::instance.Get())
    {
        joystick->SetActive(active);
    }
}

bool FlowLevelLink::ShowUpgrades(UpgradeMode mode)
{
    UIManager* ui = UIManager::instance.Get();
    if (ui == nullptr)
    {
        return false;
    }
    ui->ShowUpgrades(mode);
    return true;
}

bool FlowLevelLink::SetWeaponData(CharacterWeaponType type, Engine::Entity weaponEntity,
                                  Engine::EntityCommandBuffer& ecb)
{
    UpgradeManager* upgrades = UpgradeManager::instance.Get();
    if (upgrades == nullptr)
    {
        // The command buffer has not been touched by this call when it returns false.
        return false;
    }
    upgrades->SetWeaponData(type, weaponEntity, ecb);
    return true;
}

} // namespace Managers
