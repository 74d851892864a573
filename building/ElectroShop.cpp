#include "building/ElectroShop.h"

#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "simulation/EntityCommandBufferExt.h"
#include "simulation/state/SaveFile.h"

void ElectroShop::Awake()
{
    // The turret of this scene registers itself when it converts, after the level's objects exist.
    electroTurret = Engine::Entity::Null;
}

void ElectroShop::Start()
{
    effect = _effect;
}

void ElectroShop::OnDestroy()
{
    electroTurret = Engine::Entity::Null;
}

void ElectroShop::OnUpgrade()
{
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    if (save.GetShopItemBuilt(type))
    {
        ShowUpgrades(UpgradeMode::electro);
        return;
    }
    save.SetShopItemBuilt(type);
    EnableTurret();
    if (Engine::ParticleSystem* played = effect.Get())
    {
        played->Play();
    }
}

void ElectroShop::EnableTurret()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    Engine::World* world = target != nullptr ? &target->world() : nullptr;
    // A level that sells the electro turret must hold one; without it the purchase is made but switches
    // nothing on.
    if (world == nullptr || !world->Entities().Exists(electroTurret))
    {
        Engine::Log::Error(Engine::Format("ElectroShop on \"{0}\": the level has no electro turret to switch on; "
                                          "the purchase switches nothing on",
                                          {gameObject().name()}));
        return;
    }
    // The shop runs inside the zone system's update: the turret wakes at the end of this frame's simulation.
    Engine::EntityCommandBuffer& ecb =
        world->GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>().CreateCommandBuffer();
    EntityCommandBufferExt::SetEntityEnabled(ecb, electroTurret, true);
}
