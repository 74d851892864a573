/*
 * Applies turret cards and resumed saves to the fence turrets' entities. Awake gives _turretList
 * the length of _turrets, conversions fill its places through AddToList, and cards and Restore
 * then reach a turret by its index. The saved counts steer the work: the build and upgrade counts
 * select turrets, while the range and rate counts are levels in the settings. A card's count must
 * therefore be raised before Upgrade is called.
 */
#include "building/TurretShop.h"

#include "building/FenceTurretData.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>

void TurretShop::Awake()
{
    instance = this;
    _turretList.assign(_turrets.size(), Engine::Entity::Null);
}

void TurretShop::OnDestroy()
{
    // Another shop may have registered itself since, and its entry must stay.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void TurretShop::OnUpgrade()
{
    ShowUpgrades(UpgradeMode::turret);
}

void TurretShop::AddToList(const Engine::GameObject* turret, Engine::Entity entity)
{
    const auto listed =
        std::find_if(_turrets.begin(), _turrets.end(),
                     [turret](const Engine::Ref<Engine::GameObject>& item) { return item.Get() == turret; });
    if (listed == _turrets.end())
    {
        Engine::Log::Error(Engine::Format("TurretShop on \"{0}\": the turret \"{1}\" is not in _turrets; no card "
                                          "will ever build it",
                                          {gameObject().name(), turret != nullptr ? turret->name() : "(none)"}));
        return;
    }
    // The position in _turrets is also the index in _turretList, which keeps the entities in build
    // order whatever order the conversions run in.
    _turretList[static_cast<size_t>(listed - _turrets.begin())] = entity;
}

FenceTurretData* TurretShop::TurretAt(int index, const char* operation)
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    // An index outside the list becomes the null entity, so a bad index and an unfilled place both
    // end in the report below.
    const Engine::Entity entity = index >= 0 && static_cast<size_t>(index) < _turretList.size()
                                      ? _turretList[static_cast<size_t>(index)]
                                      : Engine::Entity::Null;
    FenceTurretData* turret = target != nullptr ? target->world().Entities().TryGet<FenceTurretData>(entity) : nullptr;
    if (turret == nullptr)
    {
        Engine::Log::Error(Engine::Format(
            "TurretShop on \"{0}\": {1} names turret {2}, but the level has {3} "
            "turret(s) and that place holds none; skipped",
            {gameObject().name(), operation, std::to_string(index), std::to_string(_turretList.size())}));
    }
    return turret;
}

void TurretShop::Upgrade(UpgradeType type)
{
    SaveFile& save = SaveFile::instance();
    switch (type)
    {
    case UpgradeType::turretBuilt:
        // The count already includes this card, so it is one above the index: the first build card
        // leaves 1 and builds turret 0. A count of 0 would give -1, which TurretAt logs and skips.
        if (FenceTurretData* turret = TurretAt(save.GetUpgrade(UpgradeType::turretBuilt) - 1, "a build card"))
        {
            turret->state = FenceTurretState::normal;
            // The arguments show the plain model, the upgraded model and the mount, in that order.
            turret->ShowModels(true, false, true);
        }
        return;
    case UpgradeType::turretUpgrade:
        if (FenceTurretData* turret = TurretAt(save.GetUpgrade(UpgradeType::turretUpgrade) - 1, "an upgrade card"))
        {
            turret->state = FenceTurretState::normal;
            turret->upgraded = true;
            // The mount stays as it was.
            const Engine::MeshRenderer* stick = turret->stick.Get();
            turret->ShowModels(false, true, stick != nullptr && stick->enabled());
        }
        return;
    // The remaining types share the code below, which sets range and rate together from their own
    // counts, so it need not know which card was played.
    default:
        break;
    }
    if (!_settings)
    {
        // A level without turrets has nothing to change, so missing settings go unreported there.
        if (!_turretList.empty())
        {
            Engine::Log::Error(Engine::Format("TurretShop on \"{0}\": no _settings; the range and rate cards change "
                                              "nothing",
                                              {gameObject().name()}));
        }
        return;
    }
    const float distance = _settings->GetDistance(save.GetUpgrade(UpgradeType::turretRadius));
    const float fireRate = _settings->GetFireRate(save.GetUpgrade(UpgradeType::turretRate));
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    // Turrets not yet built get the values too. The build card sets only state and models, so a
    // turret built later already has the range and rate raised before it.
    for (const Engine::Entity entity : _turretList)
    {
        // Places no turret filled are reported by the cards that build them.
        if (FenceTurretData* turret =
                target != nullptr ? target->world().Entities().TryGet<FenceTurretData>(entity) : nullptr)
        {
            turret->distance = distance;
            turret->fireRate = fireRate;
        }
    }
}

void TurretShop::Restore()
{
    SaveFile& save = SaveFile::instance();
    const int built = save.GetUpgrade(UpgradeType::turretBuilt);
    const int upgrades = save.GetUpgrade(UpgradeType::turretUpgrade);
    if (built > 0 && !_settings)
    {
        Engine::Log::Error(Engine::Format("TurretShop on \"{0}\": no _settings; the resumed turrets stay unbuilt",
                                          {gameObject().name()}));
        return;
    }
    // With nothing built, the settings may be missing and are not read; the zeros are not used
    // either, since the loop below does not run.
    const float distance = built > 0 ? _settings->GetDistance(save.GetUpgrade(UpgradeType::turretRadius)) : 0.0f;
    const float fireRate = built > 0 ? _settings->GetFireRate(save.GetUpgrade(UpgradeType::turretRate)) : 0.0f;
    for (int index = 0; index < built; ++index)
    {
        FenceTurretData* turret = TurretAt(index, "the resumed save");
        if (turret == nullptr)
        {
            // An unfilled place is skipped, and the turrets after it are still restored.
            continue;
        }
        turret->state = FenceTurretState::normal;
        // Upgrades follow build order: with 3 built and 1 upgraded, index 0 gets the upgraded
        // model and 1 and 2 the plain one.
        turret->upgraded = index < upgrades;
        turret->distance = distance;
        turret->fireRate = fireRate;
        turret->ShowModels(!turret->upgraded, turret->upgraded, true);
    }
}
