#pragma once

#include "engine/ecs/Buffer.h"
#include "engine/ecs/Entity.h"
#include "engine/ecs/System.h"
#include "engine/physics/StatefulEvents.h"

namespace Engine
{
class EntityManager;
class EntityQuery;
} // namespace Engine

struct CarHitData;

// Collects, every physics step, the enemies whose contact with the car began in that step, each once. An
// enemy that stays in contact is not collected again; it is hit again only once the contact ends and begins
// anew. Bodies that are not enemies are passed over, and the enemies after them in the step are still read.
//
// Hits already dealt are dropped at each step and the others kept, so when two steps run before one frame's
// damage, the enemies of both are hit.
class CarHitSystem final : public Engine::System
{
public:
    // One step's reading of the car's collision events into its hits.
    static void CollectHits(Engine::Entity car, const Engine::Buffer<Engine::StatefulCollisionEvent>& events,
                            Engine::Buffer<CarHitData>& hits, const Engine::EntityManager& entities);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _cars = nullptr;
};
