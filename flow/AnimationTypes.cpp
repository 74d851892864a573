#include "flow/AnimationTypes.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "flow/BreathTransform.h"
#include "flow/EnemyAnimation.h"
#include "flow/PlayerAnimation.h"
#include "flow/TransformAnchor.h"

void RegisterAnimationTypes(Engine::ComponentTypeRegistry& registry)
{
    // PlayerBaseAnimation is registered with the flow types (RegisterFlowTypes), which the base's
    // conversion tests rely on.
    registry.Register<PlayerAnimation>("PlayerAnimation");
    registry.Register<EnemyAnimation>("EnemyAnimation");
    registry.Register<BreathTransform>("BreathTransform");
    registry.Register<TransformAnchor>("TransformAnchor");
}

void RegisterAnimationAssets(Engine::AssetTypeRegistry& registry)
{
    registry.Register<TransformAnchorSO>("TransformAnchorSO");
}
