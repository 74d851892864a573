/*
 * Binds four behaviour classes to registry names. The string is the key, not the class name, so
 * renaming a class must leave its string as it is.
 */
#include "flow/FlowTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "flow/CharacterHealthBarController.h"
#include "flow/GameLoader.h"
#include "flow/PauseButton.h"
#include "flow/PlayerBaseAnimation.h"

void RegisterFlowTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<GameLoader>("GameLoader");
    registry.Register<PauseButton>("PauseButton");
    registry.Register<CharacterHealthBarController>("CharacterHealthBarController");
    registry.Register<PlayerBaseAnimation>("PlayerBaseAnimation");
}
