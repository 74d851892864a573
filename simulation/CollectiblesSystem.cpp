#include "simulation/CollectiblesSystem.h"

#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/PhysicsComponents.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"
#include "simulation/state/StaticData.h"

#include <glm/geometric.hpp>

namespace SharedECS::Systems
{

using SharedECS::Components::CollectiblesData;

namespace
{

// Coins fly to the middle of the hero, not to its feet.
constexpr glm::vec3 kHeroPointOffset{0.0f, 1.0f, 0.0f};

// What every coin of one update shares.
struct CoinPass
{
    glm::vec3 heroPoint{0.0f};
    float step = 0.0f; // the frame's scaled seconds
    bool magnet = false;
    Engine::EntityCommandBuffer* buffer = nullptr;
};

void UpdateOnGround(Engine::Entity coin, CollectiblesData& data, float distanceToHero, const CoinPass& pass)
{
    if (!pass.magnet && distanceToHero >= data.takeDistance)
    {
        return;
    }
    // From the next frame the body no longer falls or bounces, and only this system moves it.
    data.state = CollectibleState::collected;
    pass.buffer->Add(coin, Engine::PhysicsMassOverride{true, true});
}

// Answers whether the coin arrived at the hero.
bool UpdateToHero(Engine::Entity coin, const CollectiblesData& data, glm::vec3& position, float distanceToHero,
                  const CoinPass& pass)
{
    // It follows a running hero: the point is taken afresh every update.
    position = StaticData::MoveTowards(position, pass.heroPoint, data.moveSpeed * pass.step);
    // Arrival is judged from where the update found the coin, so it is paid in the first update that starts
    // with it close enough.
    if (distanceToHero >= CollectiblesSystem::kArriveDistance)
    {
        return false;
    }
    pass.buffer->Destroy(coin);
    return true;
}

void UpdateToShop(Engine::Entity coin, const CollectiblesData& data, glm::vec3& position, const CoinPass& pass)
{
    position = StaticData::MoveTowards(position, data.shopPos, data.moveSpeed * pass.step);
    // The zone has been paid already; the coin only shows the payment.
    if (glm::distance(position, data.shopPos) < CollectiblesSystem::kArriveDistance)
    {
        pass.buffer->Destroy(coin);
    }
}

} // namespace

void CollectiblesSystem::OnCreate()
{
    _query = &GetQuery<CollectiblesData, Engine::Translation>();
    _buffers = &GetWorld().GetOrCreateSystem<Engine::BeginInitializationEntityCommandBufferSystem>();
}

void CollectiblesSystem::OnUpdate()
{
    CoinPass pass;
    if (!FindHeroPoint(pass.heroPoint))
    {
        return;
    }
    pass.step = Time().DeltaTime;
    pass.magnet = IsBonusMagnet;
    pass.buffer = &_buffers->CreateCommandBuffer();

    // Jobs run one after another on the main thread, so one plain counter takes every arrival.
    int arrived = 0;
    _query->ForEach(
        [&](Engine::Entity coin, CollectiblesData& data, Engine::Translation& translation)
        {
            const float distanceToHero = glm::distance(translation.Value, pass.heroPoint);
            switch (data.state)
            {
            case CollectibleState::notCollected:
                UpdateOnGround(coin, data, distanceToHero, pass);
                break;
            case CollectibleState::collected:
                arrived += UpdateToHero(coin, data, translation.Value, distanceToHero, pass) ? 1 : 0;
                break;
            case CollectibleState::toShop:
                UpdateToShop(coin, data, translation.Value, pass);
                break;
            }
        });
    Pay(arrived);
}

bool CollectiblesSystem::FindHeroPoint(glm::vec3& heroPoint)
{
    const Engine::Entity hero = LevelLink::Current().Hero();
    const auto* world = Entities().TryGet<Engine::LocalToWorld>(hero);
    if (world == nullptr)
    {
        if (_heroWithoutPosition != hero)
        {
            _heroWithoutPosition = hero;
            Engine::Log::Error("CollectiblesSystem: the hero " + Entities().Describe(hero) +
                               " has no world position; coins are not picked up");
        }
        return false;
    }
    heroPoint = world->Position() + kHeroPointOffset;
    return true;
}

void CollectiblesSystem::Pay(int arrived)
{
    // One payment per frame however many coins arrived, and none without an arrival.
    if (arrived == 0)
    {
        return;
    }
    LevelLink::Current().AddMoney(arrived);
}

} // namespace SharedECS::Systems
