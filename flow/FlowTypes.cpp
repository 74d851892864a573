/*
 * Tells the content system which component and asset types the game flow provides, one Register
 * call per type. Components are split over four file-local helpers by area, and RegisterFlowTypes
 * runs them all on the same registry. Assets go into a different registry through
 * RegisterFlowAssets, which RegisterFlowTypes does not call, so start-up code needs both
 * functions. Registering passes only the type and no object, so a new behaviour needs its header
 * included above and one line in the matching group.
 */
#include "flow/FlowTypes.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "flow/BreathTransform.h"
#include "flow/CameraManager.h"
#include "flow/CharacterHealthBarAnimationController.h"
#include "flow/CharacterHealthBarController.h"
#include "flow/CharacterPedestalController.h"
#include "flow/CharacterPedestalOuterCircleController.h"
#include "flow/Debug.h"
#include "flow/DebugButton.h"
#include "flow/EnemyAnimation.h"
#include "flow/Fader.h"
#include "flow/GameLoader.h"
#include "flow/GameManager.h"
#include "flow/HeroSpawner.h"
#include "flow/Joystick.h"
#include "flow/KeepRotation.h"
#include "flow/LevelListSO.h"
#include "flow/LevelManager.h"
#include "flow/LevelUpIndicatorController.h"
#include "flow/LevelUpIndicatorTextController.h"
#include "flow/LightConeEffectController.h"
#include "flow/LosePanel.h"
#include "flow/LosePanelButton.h"
#include "flow/MoneyController.h"
#include "flow/Pause.h"
#include "flow/PauseButton.h"
#include "flow/PlayerAnimation.h"
#include "flow/PlayerBaseAnimation.h"
#include "flow/PlayerHealthBarAnimationController.h"
#include "flow/PrefabCleaner.h"
#include "flow/Radar.h"
#include "flow/ReviveOverlay.h"
#include "flow/ReviveOverlayButton.h"
#include "flow/RotateTowardsCamera.h"
#include "flow/ShopButton.h"
#include "flow/ShopController.h"
#include "flow/ShopPanel.h"
#include "flow/StartScreen.h"
#include "flow/TransformAnchor.h"
#include "flow/UIManager.h"
#include "flow/UniversalAnimator.h"
#include "flow/UniversalButtonAnimator.h"
#include "flow/UpgradeCard.h"
#include "flow/UpgradeManager.h"
#include "flow/UpgradeSettingsSO.h"
#include "flow/UpgradesContainerSO.h"
#include "flow/UpgradesPanel.h"
#include "flow/WinPanel.h"
#include "flow/WinPanelButton.h"
#include "flow/vfx/BazookaController.h"
#include "flow/vfx/BazookaProjectileController.h"
#include "flow/vfx/DummyDamageOnHit.h"
#include "flow/vfx/DummyFlashController.h"
#include "flow/vfx/DummyHealthController.h"
#include "flow/vfx/DummyMovementController.h"
#include "flow/vfx/ElectricTurretSpawn.h"
#include "flow/vfx/EnemyDamageIndicatorColorAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorController.h"
#include "flow/vfx/EnemyDamageIndicatorPositionAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorScaleAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorSpawner.h"
#include "flow/vfx/EnemyDamageIndicatorTargetFollower.h"
#include "flow/vfx/EnemyDamageIndicatorTextAnimator.h"
#include "flow/vfx/EnemyDamageIndicatorsPool.h"
#include "flow/vfx/LaseProjectile.h"
#include "flow/vfx/LaserShootingController.h"
#include "flow/vfx/PlayerAttackingInputController.h"
#include "flow/vfx/PlayerMovementController.h"
#include "flow/vfx/PlayerRotationController.h"
#include "flow/vfx/ShootingController.h"
#include "flow/vfx/ShootingProjectileController.h"
#include "flow/vfx/SwordSlashEffectBezierCurve.h"
#include "flow/vfx/SwordSlashEffectBezierCurvePointsProvider.h"
#include "flow/vfx/SwordSlashEffectBezierCurveRandomizer.h"
#include "flow/vfx/SwordSlashEffectController.h"
#include "flow/vfx/SwordSlashEffectMeshGenerator.h"
#include "flow/vfx/SwordSlashEffectWavePositionController.h"

namespace
{

// Covers both scenes: the loader's one behaviour and the game scene's level types share this
// registry. The classes live in different namespaces (global, Managers and UI), and no using
// directive is in force here, so each name is written out as far as its class needs.
void RegisterLevelFlow(Engine::ComponentTypeRegistry& registry)
{
    // The loader, the level controller and layout, the joystick, the pause and debug panels, the screen hub
    // with its panels and radar, the revive offer, and the upgrades.
    registry.Register<GameLoader>();
    registry.Register<Managers::GameManager>();
    // GameManager instantiates the level's template and looks for this component on the root
    // object. Without it the level has no layout, and FlowLevelLink::PlayedLayout() has none to
    // hand out.
    registry.Register<Managers::LevelManager>();
    registry.Register<Joystick>();
    registry.Register<Pause>();
    registry.Register<PauseButton>();
    // The panel is in the UI namespace but its button is global; the win, lose and revive pairs
    // below follow the same pattern.
    registry.Register<UI::Debug>();
    registry.Register<DebugButton>();
    registry.Register<UIManager>();
    registry.Register<Radar>();
    registry.Register<UI::WinPanel>();
    registry.Register<WinPanelButton>();
    registry.Register<UI::LosePanel>();
    registry.Register<LosePanelButton>();
    registry.Register<UpgradesPanel>();
    registry.Register<UpgradeCard>();
    registry.Register<Managers::UpgradeManager>();
    // Works with GameManager: an offer still showing when the level is decided is closed there, so
    // it cannot cover the end panel.
    registry.Register<UI::ReviveOverlay>();
    registry.Register<ReviveOverlayButton>();
}

// The spawner registered first holds the hero entity that FlowLevelLink and GameManager both ask
// for.
void RegisterHeroFlow(Engine::ComponentTypeRegistry& registry)
{
    // The hero, the camera that follows it, the screen the scene opens behind, and the health bars.
    registry.Register<Managers::HeroSpawner>();
    registry.Register<Managers::CameraManager>();
    registry.Register<StartScreen>();
    // Only the bar's controller belongs to this group; the health bars' animation controllers are
    // registered in RegisterHudAndBars.
    registry.Register<CharacterHealthBarController>();

    // The hero shop of the start screen: the shop, its hero pages and its controls.
    registry.Register<ShopController>();
    registry.Register<ShopPanel>();
    registry.Register<ShopButton>();

    // The characters' animation controllers and the small presentation behaviours beside them.
    registry.Register<PlayerBaseAnimation>();
    registry.Register<PlayerAnimation>();
    registry.Register<EnemyAnimation>();
    registry.Register<BreathTransform>();
    // This is the component; the similarly named TransformAnchorSO is an asset and goes into the
    // other registry, in RegisterFlowAssets.
    registry.Register<TransformAnchor>();
}

// Damage numbers and the test scene each sit in a block of their own, because a using directive
// lasts until the closing brace. That keeps the short names of one namespace from becoming
// visible, or ambiguous, in the rest of the function.
void RegisterEffects(Engine::ComponentTypeRegistry& registry)
{
    // Damage numbers.
    {
        using namespace VFX::EnemyDamageIndicator;
        registry.Register<EnemyDamageIndicatorSpawner>();
        registry.Register<EnemyDamageIndicatorsPool>();
        registry.Register<EnemyDamageIndicatorController>();
        registry.Register<EnemyDamageIndicatorTargetFollower>();
        registry.Register<EnemyDamageIndicatorPositionAnimator>();
        registry.Register<EnemyDamageIndicatorScaleAnimator>();
        registry.Register<EnemyDamageIndicatorTextAnimator>();
        registry.Register<EnemyDamageIndicatorColorAnimator>();
    }

    // The sword slash.
    registry.Register<VFX::SwordSlashEffectController>();
    // The slash is made of several separate components, each needing its own entry; these are
    // qualified with VFX because no directive covers them.
    registry.Register<VFX::SwordSlashEffectWavePositionController>();
    registry.Register<VFX::SwordSlashEffectBezierCurvePointsProvider>();
    registry.Register<VFX::SwordSlashEffectBezierCurve>();
    registry.Register<VFX::SwordSlashEffectBezierCurveRandomizer>();
    registry.Register<VFX::SwordSlashEffectMeshGenerator>();

    // The effects test scene.
    {
        using namespace VFX::TestScene;
        // General names such as this one or ShootingController resolve to VFX::TestScene only
        // inside this block. A type moved out of it must be written with its full namespace.
        registry.Register<PlayerMovementController>();
        registry.Register<PlayerRotationController>();
        registry.Register<PlayerAttackingInputController>();
        registry.Register<ShootingController>();
        registry.Register<ShootingProjectileController>();
        registry.Register<BazookaController>();
        registry.Register<BazookaProjectileController>();
        registry.Register<DummyHealthController>();
        registry.Register<DummyFlashController>();
        registry.Register<DummyMovementController>();
        registry.Register<DummyDamageOnHit>();
        registry.Register<ElectricTurretSpawn>();
        registry.Register<LaseProjectile>();
        registry.Register<LaserShootingController>();
    }
}

// Holds interface and helper types that are not tied to one panel, followed by the health bar
// animation and character effects.
void RegisterHudAndBars(Engine::ComponentTypeRegistry& registry)
{
    // The coin display, the screen fader, the interface animators and the transform helpers.
    registry.Register<MoneyController>();
    registry.Register<Fader>();
    // Helpers::Animation is nested inside Helpers, so the two animators need one more qualifier
    // than the three transform helpers after them.
    registry.Register<Helpers::Animation::UniversalAnimator>();
    registry.Register<Helpers::Animation::UniversalButtonAnimator>();
    registry.Register<Helpers::KeepRotation>();
    registry.Register<Helpers::RotateTowardsCamera>();
    registry.Register<Helpers::PrefabCleaner>();

    // The health bars' animation and the character effects.
    registry.Register<CharacterHealthBarAnimationController>();
    registry.Register<PlayerHealthBarAnimationController>();
    registry.Register<CharacterPedestalController>();
    registry.Register<CharacterPedestalOuterCircleController>();
    registry.Register<LevelUpIndicatorController>();
    registry.Register<LevelUpIndicatorTextController>();
    registry.Register<LightConeEffectController>();
}

} // namespace

// No type appears in more than one of the four groups, so one call registers each component once.
// Keep it that way when moving a type between groups: take it out of the old one as well.
void RegisterFlowTypes(Engine::ComponentTypeRegistry& registry)
{
    RegisterLevelFlow(registry);
    RegisterHeroFlow(registry);
    RegisterEffects(registry);
    RegisterHudAndBars(registry);
}

// Takes the asset registry, a separate class from the component registry, so these types cannot be
// added through the helpers above.
void RegisterFlowAssets(Engine::AssetTypeRegistry& registry)
{
    // GameManager asks this list for the level to play and takes the level's template and enemy
    // schedule from the entry it returns. With no list assigned it logs an error and creates no
    // level.
    registry.Register<Scriptables::LevelListSO>();
    registry.Register<TransformAnchorSO>();
    registry.Register<Scriptables::UpgradeSettingsSO>();
    registry.Register<Scriptables::UpgradesContainerSO>();
}
