#pragma once

// The bounds the game's content is held to when it loads, beyond what each field's meaning already says.
// Every shipped value lies far inside them; a value outside is a mistake that would break play (a heal
// that wraps round, a level that never ends, an enemy that leaves the map), so the content is refused.
namespace ContentLimits
{

// Damage of one hit or one bullet.
constexpr double kMaxDamage = 1'000'000;
// Characters run at a few metres per second; past this they cross the level in a frame.
constexpr double kMaxCharacterSpeed = 50;
constexpr double kMaxAcceleration = 1'000;
// Bullets, projectiles and flying coins.
constexpr double kMaxProjectileSpeed = 1'000;
// Seconds between two volleys of one gun: at least a frame or so apart, and not so rare it never fires.
constexpr double kMinFireInterval = 0.02;
constexpr double kMaxFireInterval = 3'600;
// A gun's fire-rate factor scales that interval.
constexpr double kMinFireRateMod = 0.1;
constexpr double kMaxFireRateMod = 10;
// Playback speeds of clips.
constexpr double kMaxAnimationSpeed = 100;
// Enemies of one spawn event, and coins one enemy drops.
constexpr double kMaxEnemiesPerSpawn = 1'000;
constexpr double kMaxCoinsPerEnemy = 1'000;

} // namespace ContentLimits

namespace ContentLimits
{

// Maximum health of a building; far past any shipped wall, short of where health sums overflow.
constexpr double kMaxHealth = 1'000'000;
// Ranges and radii of the defences, in metres: a level is some 40 m across.
constexpr double kMaxRange = 1'000;
// Seconds an enemy is held by a stun or a fuse burns.
constexpr double kMaxEffectTime = 3'600;

} // namespace ContentLimits
