#include "flow/HeroFlowTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "flow/CameraManager.h"
#include "flow/HeroSpawner.h"
#include "flow/PrimitiveModel.h"
#include "flow/SceneFollowCamera.h"
#include "flow/SceneUiTypes.h"
#include "flow/StartScreen.h"

void RegisterHeroFlowTypes(Engine::ComponentTypeRegistry& registry)
{
    // The hero, the camera that follows it and the screen the scene opens behind.
    registry.Register<Managers::HeroSpawner>("HeroSpawner");
    registry.Register<Managers::CameraManager>("CameraManager");
    registry.Register<StartScreen>("StartScreen");

    // What the scene's content is drawn with.
    registry.Register<SceneFollowCamera>("PlayerFollowCamera");
    registry.Register<PrimitiveModel>("PrimitiveModel");
    registry.Register<SceneCanvas>("Canvas");
    registry.Register<SceneRectTransform>("RectTransform");
    registry.Register<SceneImage>("Image");
    registry.Register<SceneText>("Text");
    registry.Register<SceneButton>("Button");
    registry.Register<SceneEventSystem>("EventSystem");
}
