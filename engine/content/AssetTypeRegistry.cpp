/*
 * Fills a new registry through RegisterEngineAssets before callers can add types.
 */
#include "engine/content/AssetTypeRegistry.h"

#include "engine/content/EngineTypes.h"

namespace Engine
{

AssetTypeRegistry::AssetTypeRegistry()
{
    RegisterEngineAssets(*this);
}

} // namespace Engine
