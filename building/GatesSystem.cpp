/*
 * Turns each leaf by using its current rotation as the start of the next blend, so a leaf covers a
 * share of the remaining angle per step and slows as it nears its target. The hero's position is
 * read once per update, then each leaf picks its target.
 */
#include "building/GatesSystem.h"

#include "building/GatesData.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "simulation/Components.h"
#include "simulation/LevelLink.h"

#include <algorithm>
#include <cmath>

glm::quat GatesSystem::Slerp(glm::quat from, glm::quat to, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    float dot = glm::dot(from, to);
    if (dot < 0.0f)
    {
        to = -to;
        dot = -dot;
    }
    // This branch also catches a dot rounded slightly above 1, for which acos has no result.
    if (dot >= 0.9995f)
    {
        return glm::normalize(from + (to - from) * t);
    }
    const float angle = std::acos(dot);
    const float sinAngle = std::sin(angle);
    const float wFrom = std::sin((1.0f - t) * angle) / sinAngle;
    const float wTo = std::sin(t * angle) / sinAngle;
    return from * wFrom + to * wTo;
}

void GatesSystem::OnCreate()
{
    _leaves = &GetQuery<const GatesData, Engine::Rotation>();
}

void GatesSystem::OnUpdate()
{
    Engine::EntityManager& entities = Entities();
    const Engine::Entity hero = SharedECS::LevelLink::Current().Hero();
    const Engine::LocalToWorld* heroMatrix = entities.TryGet<Engine::LocalToWorld>(hero);
    if (heroMatrix == nullptr)
    {
        return;
    }
    const glm::vec3 heroPosition = heroMatrix->Position();
    const float step = Time().DeltaTime;
    _leaves->ForEach(
        [&](const GatesData& gate, Engine::Rotation& rotation)
        {
            const auto* health = entities.TryGet<SharedECS::Components::HealthData>(gate.objectWithHealth);
            if (health != nullptr && health->health <= 0)
            {
                rotation.Value = gate.startRotY;
                return;
            }
            const auto* building = entities.TryGet<Engine::LocalToWorld>(gate.objectWithHealth);
            // An infinite position puts a building without a matrix out of range, so its leaf
            // closes.
            const glm::vec3 gatePosition = building != nullptr ? building->Position() : glm::vec3(INFINITY);
            const bool open = glm::distance(heroPosition, gatePosition) <= gate.playerDistance;
            // With rotateSpeed 5 and a step of 0.02, t is 0.1: a leaf 90 degrees away turns 9,
            // then 8.1 of the remaining 81.
            rotation.Value = Slerp(rotation.Value, open ? gate.endRotY : gate.startRotY, gate.rotateSpeed * step);
        });
}
