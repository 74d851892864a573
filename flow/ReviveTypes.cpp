/*
 * Ties the content name "ReviveOverlay" to its class for the loader.
 */
#include "flow/ReviveTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "flow/ReviveOverlay.h"

void RegisterReviveTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<UI::ReviveOverlay>("ReviveOverlay");
}
