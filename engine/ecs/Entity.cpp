/*
 * Formats an entity handle as text: index 7 with version 2 gives "7:2".
 */
#include "engine/ecs/Entity.h"

#include <ostream>

namespace Engine
{

std::string ToString(Entity entity)
{
    return std::to_string(entity.index) + ":" + std::to_string(entity.version);
}

std::ostream& operator<<(std::ostream& out, Entity entity)
{
    return out << ToString(entity);
}

} // namespace Engine
