#include "engine/content/EngineTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralPose.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/TemplateInstance.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/conversion/StopConvertToEntity.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBodyAuthoring.h"
#include "engine/physics/PhysicsShapeAuthoring.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePhysics.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/ShortSideScaler.h"
#include "engine/ui/Text.h"

namespace Engine
{

void RegisterEngineTypes(ComponentTypeRegistry& registry)
{
    // Conversion to entities, animation and the entity physics authoring.
    registry.Register<ConvertToEntity>();
    registry.Register<StopConvertToEntity>();
    registry.Register<Animator>();
    registry.Register<AnimationPlayer>();
    registry.Register<ProceduralPose>();
    registry.Register<PhysicsShapeAuthoring>();
    registry.Register<PhysicsBodyAuthoring>();

    // A template copied under a scene object, so large pieces of a scene live in files of their own.
    registry.Register<TemplateInstance>();

    // What the scene is seen through and drawn with.
    registry.Register<Camera>();
    registry.Register<FollowCamera>();
    registry.Register<MeshRenderer>();
    registry.Register<ParticleSystem>();
    registry.Register<WorldText>();

    // The screen UI.
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<ScrollSnap>();
    registry.Register<EventSystem>();
    registry.Register<CanvasGroup>();
    registry.Register<ShortSideScaler>();

    // The rigid-body physics of scene objects.
    registry.Register<ScenePhysics>();
    registry.Register<Rigidbody>();
    registry.Register<SphereCollider>();
    registry.Register<BoxCollider>();
    registry.Register<CapsuleCollider>();

    // Walking the level's navigation mesh.
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshAgent>();
}

void RegisterEngineAssets(AssetTypeRegistry& registry)
{
    registry.Register<AnimationClip>();
}

} // namespace Engine
