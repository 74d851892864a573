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

// Turns the contacts between engineers and a building's work site into claims and work, each physics step: the
// first engineer to enter claims the building and works; others touching it are ignored while the claim holds;
// one that leaves releases it and the work gathered so far stays for the next. Every time the gathered work
// passes the building's seconds per point, the building gains one point of health (shown on its bar); at full
// health the worker is released at once. A worker that no longer exists, or is no engineer, holds no claim.
class EngineerBuildingSystem final : public Engine::System
{
public:
    // One step of one work site (`site`, a child of `building`) with its trigger contacts of this step.
    static void Work(Engine::Entity site, Engine::Entity building,
                     const Engine::Buffer<Engine::StatefulTriggerEvent>& contacts, Engine::EntityManager& entities,
                     float stepSeconds);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::EntityQuery* _sites = nullptr;
};
