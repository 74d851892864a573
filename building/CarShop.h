#pragma once

#include "building/BaseShopController.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ObjectReference.h"
#include "engine/core/Event.h"
#include "engine/ecs/Entity.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <vector>

// The car's shop. It owns the route (handed to the car system once before its first frame); the first purchase
// of the attempt places the car at the first waypoint with the effect; every later purchase opens the car
// cards. A resumed attempt in which the car was bought gets it back.
class CarShop final : public BaseShopController
{
public:
    // The car, set by the car's conversion; the null entity while there is none. Reset when the shop wakes
    // and when it is destroyed.
    static inline Engine::Entity car = Engine::Entity::Null;
    // Raised by the car's conversion once `car` names it, so its saved cards reach it whether it is placed
    // before or after the upgrades of a resumed attempt are restored.
    static inline Engine::Event<> OnCarConverted;

    OUTPOST_DERIVED_FIELDS(CarShop, BaseShopController, OUTPOST_FIELD(_effect), OUTPOST_FIELD(_car, Engine::NotNull()),
                           OUTPOST_FIELD(_waypoints, Engine::NonEmpty()));

    void OnUpgrade() override;

    // The route's points that name an object; the car needs at least kMinRoutePoints to drive.
    static constexpr size_t kMinRoutePoints = 2;
    size_t RoutePoints() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Gives the car system the route: the waypoints' positions at ground height, in driving order.
    void HandRouteOver();
    // Whether at least two route points are there; logged when not.
    bool HasRoute() const;
    // The car at the first waypoint, with its rotation; that waypoint, or nullptr when there is none (or no
    // route to drive).
    const Engine::Transform* PlaceCar();

    Engine::Ref<Engine::ParticleSystem> _effect;
    Engine::TemplateRef _car;
    std::vector<Engine::Ref<Engine::Transform>> _waypoints;
};
