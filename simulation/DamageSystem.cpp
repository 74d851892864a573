#include "simulation/DamageSystem.h"

#include "engine/core/Log.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/Tags.h"

#include <string>

namespace SharedECS::Systems
{

using namespace SharedECS::Components;

namespace
{

// Coins drop this far above the dead body, so they fall onto the ground rather than start inside it.
constexpr glm::vec3 kCoinDropOffset{0.0f, 1.0f, 0.0f};

// What a death needs to know of the dead entity, read before any scene object is called: a death animation
// is game code and may change the entity's components.
struct Dead
{
    Engine::Ref<BaseAnimation> anim;
    Engine::Ref<BaseHealthBarController> bar;
    bool hasBar = false;
    bool isEnemy = false;
    int coins = 0;
    glm::vec3 position{0.0f};
};

Dead ReadDead(Engine::EntityManager& entities, Engine::Entity entity)
{
    Dead dead;
    dead.anim = entities.Get<AnimationMonoData>(entity).anim;
    const MonoBridgeData& bridge = entities.Get<MonoBridgeData>(entity);
    dead.bar = bridge.healthBar;
    dead.hasBar = bridge.hasBar;
    if (const auto* enemy = entities.TryGet<Enemies::EnemyData>(entity))
    {
        dead.isEnemy = true;
        dead.coins = enemy->collectibleAmount;
    }
    dead.position = entities.Get<Engine::LocalToWorld>(entity).Position();
    return dead;
}

} // namespace

void DamageSystem::OnCreate()
{
    _query = &GetQuery(
        Engine::QueryDesc()
            .All<const HealthData, const Engine::LocalToWorld, const AnimationMonoData, const MonoBridgeData>()
            .None<SharedECS::Tags::DontDestroyOnZeroHealthTag>());
    _destroyBuffers = &GetWorld().GetOrCreateSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    _coinBuffers = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void DamageSystem::OnUpdate()
{
    Frame frame = BeginFrame();
    _destroyBuffer = nullptr;
    _coinBuffer = nullptr;
    // The dead are listed first: the scene objects called for a death run game code, which must not meet a
    // query in the middle of its walk.
    for (const Engine::Entity dead : FindDead())
    {
        if (dead == frame.hero && KeepForRevive(frame))
        {
            continue;
        }
        Kill(dead, frame);
    }
    Report(frame);
}

DamageSystem::Frame DamageSystem::BeginFrame()
{
    Frame frame;
    const LevelLink& link = LevelLink::Current();
    frame.hero = link.Hero();
    const Managers::LevelLayout* level = link.PlayedLayout();
    // Without a level nothing is the base.
    frame.base = level != nullptr ? level->Base() : Engine::Entity::Null;
    frame.reviveOffer = link.HasReviveOffer();
    return frame;
}

std::vector<Engine::Entity> DamageSystem::FindDead()
{
    std::vector<Engine::Entity> dead;
    _query->ForEach(
        [&dead](Engine::Entity entity, const HealthData& health)
        {
            if (health.health <= 0)
            {
                dead.push_back(entity);
            }
        });
    return dead;
}

bool DamageSystem::KeepForRevive(const Frame& frame)
{
    if (!frame.reviveOffer)
    {
        return false;
    }
    LevelLink& link = LevelLink::Current();
    if (link.CanShowRevive())
    {
        link.ShowRevive();
        return true;
    }
    // An offer still on screen keeps the hero until it is answered.
    return link.ReviveShowing();
}

void DamageSystem::Kill(Engine::Entity entity, Frame& frame)
{
    const Dead dead = ReadDead(Entities(), entity);
    // A controller whose object is already gone has nothing left to play.
    if (BaseAnimation* anim = dead.anim.Get())
    {
        anim->Death();
    }
    DestroyWithChildren(entity);
    frame.playerKilled = frame.playerKilled || entity == frame.hero;
    frame.baseKilled = frame.baseKilled || entity == frame.base;
    // Only an authored bar is touched: the handle of a character without one is not to be relied on.
    if (dead.hasBar)
    {
        if (BaseHealthBarController* bar = dead.bar.Get())
        {
            bar->gameObject().SetActive(false);
        }
    }
    if (dead.isEnemy)
    {
        ++frame.enemiesKilled;
        DropCoins(entity, dead.position, dead.coins);
    }
}

void DamageSystem::DestroyWithChildren(Engine::Entity entity)
{
    if (_destroyBuffer == nullptr)
    {
        _destroyBuffer = &_destroyBuffers->CreateCommandBuffer();
    }
    // The children go first, so that destroying the entity's linked group afterwards finds them gone.
    if (const auto* children = Entities().TryGet<Engine::Buffer<Engine::Child>>(entity))
    {
        for (const Engine::Child& child : *children)
        {
            _destroyBuffer->Destroy(child.Value);
        }
    }
    _destroyBuffer->Destroy(entity);
}

void DamageSystem::DropCoins(Engine::Entity entity, glm::vec3 position, int amount)
{
    if (amount <= 0)
    {
        return;
    }
    if (EntitySpawner::instance.Get() == nullptr)
    {
        Engine::Log::Error(Engine::Format("DamageSystem: there is no EntitySpawner in the scene; the {0} coins of the "
                                          "dead enemy {1} are not dropped",
                                          {std::to_string(amount), Entities().Describe(entity)}));
        return;
    }
    if (_coinBuffer == nullptr)
    {
        _coinBuffer = &_coinBuffers->CreateCommandBuffer();
    }
    // Each drop draws its own scatter velocity from the spawner's generator.
    for (int coin = 0; coin < amount; ++coin)
    {
        EntitySpawner::SpawnCollectibleFromEnemy(*_coinBuffer, position + kCoinDropOffset);
    }
}

void DamageSystem::Report(const Frame& frame)
{
    const bool lost = frame.playerKilled || frame.baseKilled;
    LevelLink& link = LevelLink::Current();
    if (!link.HasLevelFlow())
    {
        if (lost || frame.enemiesKilled > 0)
        {
            Engine::Log::Error(Engine::Format("DamageSystem: there is no GameManager; a loss ({0}) and {1} kills of "
                                              "this frame are not reported",
                                              {lost ? "yes" : "no", std::to_string(frame.enemiesKilled)}));
        }
        return;
    }
    // The loss first: kills reaching the level's total in the same frame must not turn it into a win.
    if (lost)
    {
        link.OnLose(frame.playerKilled);
    }
    link.OnEnemyKilled(frame.enemiesKilled);
}

} // namespace SharedECS::Systems
