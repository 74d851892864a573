#include "building/CarShop.h"

#include "building/CarMoveSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/core/Log.h"
#include "engine/ecs/World.h"
#include "simulation/state/SaveFile.h"

#include <string>

void CarShop::Awake()
{
    // The car of this scene registers itself when it converts.
    car = Engine::Entity::Null;
}

void CarShop::Start()
{
    HandRouteOver();
    // A resumed attempt in which the car was bought gets it back, quietly, at the first level's values until
    // its saved cards are applied.
    if (SaveFile::instance().gameData.GetShopItemBuilt(type))
    {
        PlaceCar();
    }
}

void CarShop::OnDestroy()
{
    car = Engine::Entity::Null;
}

void CarShop::OnUpgrade()
{
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    if (save.GetShopItemBuilt(type))
    {
        ShowUpgrades(UpgradeMode::car);
        return;
    }
    save.SetShopItemBuilt(type);
    const Engine::Transform* start = PlaceCar();
    Engine::ParticleSystem* effect = _effect.Get();
    if (start != nullptr && effect != nullptr)
    {
        effect->transform().SetPosition(start->position());
        effect->Play(true);
    }
}

void CarShop::HandRouteOver()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    if (target == nullptr)
    {
        Engine::Log::Error(Engine::Format("CarShop on \"{0}\": there is no entity world; the car's route is not handed "
                                          "over",
                                          {gameObject().name()}));
        return;
    }
    // The frame list makes the driving system; a world without it still keeps the route for it.
    CarMoveSystem* driving = &target->world().GetOrCreateSystem<CarMoveSystem>();
    // The car drives on the ground: the route keeps only the points' x and z.
    if (!HasRoute())
    {
        return;
    }
    std::vector<glm::vec3> route;
    route.reserve(_waypoints.size());
    for (const Engine::Ref<Engine::Transform>& waypoint : _waypoints)
    {
        if (const Engine::Transform* point = waypoint.Get())
        {
            const glm::vec3 position = point->position();
            route.emplace_back(position.x, 0.0f, position.z);
        }
    }
    // The route of an earlier scene goes before this one takes its place.
    driving->DisposeWaypoints();
    driving->waypointArray = std::move(route);
}

size_t CarShop::RoutePoints() const
{
    size_t points = 0;
    for (const Engine::Ref<Engine::Transform>& waypoint : _waypoints)
    {
        points += waypoint ? 1 : 0;
    }
    return points;
}

bool CarShop::HasRoute() const
{
    const size_t points = RoutePoints();
    if (points >= kMinRoutePoints)
    {
        return true;
    }
    Engine::Log::Error(Engine::Format("CarShop on \"{0}\": the car's route has {1} point(s), fewer than the 2 it "
                                      "needs; no car is placed or driven",
                                      {gameObject().name(), std::to_string(points)}));
    return false;
}

const Engine::Transform* CarShop::PlaceCar()
{
    const Engine::Transform* start = !_waypoints.empty() ? _waypoints.front().Get() : nullptr;
    if (start == nullptr || !HasRoute())
    {
        return nullptr;
    }
    Engine::Instantiate(_car, start->position(), start->rotation());
    return start;
}
