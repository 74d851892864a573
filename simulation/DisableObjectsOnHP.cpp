/*
 * Copies the authored objects, particle effect and threshold into a component on the converted
 * entity, with the stage not yet triggered.
 */
#include "simulation/DisableObjectsOnHP.h"

#include "engine/ecs/EntityManager.h"

namespace Enemies::Components
{

void DisableObjectsOnHP::Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                                 Engine::GameObjectConversionSystem& /*conversionSystem*/)
{
    dstManager.Add(entity, DisableObjectsOnHPData{_objects, _ps, _hp, false});
}

} // namespace Enemies::Components
