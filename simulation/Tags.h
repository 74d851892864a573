#pragma once

// Tags: components without fields, only their presence counts. The tags every kind of character may carry
// sit in SharedECS::Tags; the ones that only enemies' attacks read sit in Tags.

namespace SharedECS::Tags
{

// The hero.
struct PlayerData
{
};

// A bullet that hits it ends there.
struct ObstacleTag
{
};

// The damage system leaves the holder alone at zero health; its own system handles that.
struct DontDestroyOnZeroHealthTag
{
};

// Not hurt by bullets (direct or area) that the hero's side fired.
struct IgnoreDamageFromPlayer
{
};

// The holder's rotation follows its velocity.
struct LookAtVelocityTag
{
};

// The holder's translation, rotation and world matrix are copied from its scene object every frame.
struct CopyTransformFromGO
{
};

// Added to every character; read by the rotation-freeze rule.
struct FreezeVerticalRotation
{
};

} // namespace SharedECS::Tags

namespace Tags
{

// An enemy that stops and shoots at its target.
struct StopAndShootTag
{
};

// Read by the enemy melee attack system: the enemy shoots on contact.
struct ShootInTriggerTag
{
};

// A thing enemies attack that an enemy's special shot may pick when it lies across the line of fire.
struct TargetForRoboArm
{
};

} // namespace Tags
