/*
 * Fixes a leaf's two end rotations at conversion, so that swinging later only blends between
 * stored values.
 */
#include "building/GatesDataAuthoring.h"

#include "building/GatesData.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/scene/Transform.h"

void GatesDataAuthoring::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                 Engine::GameObjectConversionSystem& conversionSystem)
{
    GatesData gate;
    gate.objectWithHealth = conversionSystem.GetPrimaryEntity(_objectWithHealth.Get());
    gate.startRotY = transform().rotation();
    // Multiplying on the right turns about the leaf's own axis.
    gate.endRotY = gate.startRotY * glm::angleAxis(glm::radians(_endRotY), glm::vec3(0.0f, 1.0f, 0.0f));
    // Without a building, speed and distance stay 0 and the leaf does not swing.
    if (const EngineerBuildingAuthoring* building = _building.Get())
    {
        gate.rotateSpeed = building->rotateSpeed;
        gate.playerDistance = building->playerDistance;
    }
    dstManager.Add(entity, gate);
}
