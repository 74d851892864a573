/*
 * Binds the simulation's authoring and behaviour classes to the names under which content refers
 * to them. The headers are needed in full because each registration is a template instantiated
 * with the class itself.
 */
#include "simulation/SimulationTypes.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "simulation/CharacterAuthoring.h"
#include "simulation/CharacterWeaponAuthoring.h"
#include "simulation/CollectiblesDataAuthoring.h"
#include "simulation/EffectsController.h"
#include "simulation/EntitySpawner.h"
#include "simulation/MonoBridgeDataAuthoring.h"
#include "simulation/PlainAuthoring.h"
#include "simulation/PlayerAuthoring.h"
#include "simulation/PlayerBaseAuthoring.h"
#include "simulation/TagAuthoring.h"

// Each string is what templates and scenes write, so renaming a C++ class is harmless while its
// string stays the same; changing a string breaks the content that uses it. A new authoring class
// needs a line here before content can name it.
void RegisterSimulationTypes(Engine::ComponentTypeRegistry& registry)
{
    // The conversions of characters, the base, hand weapons, the coin and plain values.
    registry.Register<SharedECS::Components::CharacterAuthoring>("CharacterAuthoring");
    // Names are registered without their namespace, so two classes that share a short name in
    // different namespaces need different strings.
    registry.Register<Controllers::PlayerBaseAuthoring>("PlayerBaseAuthoring");
    registry.Register<PlayerAuthoring>("PlayerAuthoring");
    registry.Register<SharedECS::Components::MonoBridgeDataAuthoring>("MonoBridgeDataAuthoring");
    registry.Register<Characters::CharacterWeaponAuthoring>("CharacterWeaponAuthoring");
    registry.Register<SharedECS::Components::CollectiblesDataAuthoring>("CollectiblesDataAuthoring");
    registry.Register<SharedECS::Components::DamageDataAuthoring>("DamageDataAuthoring");
    registry.Register<SharedECS::Components::LifeTimeDataAuthoring>("LifeTimeDataAuthoring");
    registry.Register<SharedECS::Components::IgnoreDamageAuthoring>("IgnoreDamageAuthoring");

    // The tag conversions.
    registry.Register<Tags::StopAndShootTagAuthoring>("StopAndShootTagAuthoring");
    // Tag classes come from two namespaces, the global Tags and SharedECS::Tags; the qualifier
    // must match the one in which the class is declared.
    registry.Register<Tags::TargetForRoboArmAuthoring>("TargetForRoboArmAuthoring");
    registry.Register<SharedECS::Tags::CopyTransformFromGOAuthoring>("CopyTransformFromGOAuthoring");
    registry.Register<SharedECS::Tags::DontDestroyOnZeroHealthTagAuthoring>("DontDestroyOnZeroHealthTagAuthoring");
    registry.Register<SharedECS::Tags::LookAtVelocityTagAuthoring>("LookAtVelocityTagAuthoring");
    registry.Register<SharedECS::Tags::ObstacleTagAuthoring>("ObstacleTagAuthoring");
    registry.Register<Tags::ShootInTriggerTagAuthoring>("ShootInTriggerTagAuthoring");
    registry.Register<SharedECS::Tags::FreezeVerticalRotationAuthoring>("FreezeVerticalRotationAuthoring");
    registry.Register<SharedECS::Tags::IgnoreDamageFromPlayerAuthoring>("IgnoreDamageFromPlayerAuthoring");

    // Scene behaviours of the simulation.
    registry.Register<EntitySpawner>("EntitySpawner");
    // The string drops the Enemies qualifier, like the other names here.
    registry.Register<Enemies::EffectsController>("EffectsController");
}
