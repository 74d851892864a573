/*
 * Defines the enumerations shared by play, content and saves, then gives each one its list of
 * value names. The name macro receives just the type and its strings, so position is the only link
 * between a name and a value. A new value therefore goes at the end of both the enum and its list;
 * inserting one in the middle would change the meaning of integers already saved.
 */
#pragma once

#include "engine/core/EnumNames.h"

// The game's shared enumerations. Values run in declaration order from 0 and are saved as integers;
// the value names are the keys of the saved maps, so they must never be renamed.

enum class UpgradeType
{
    fireRate = 0,
    hitAmount = 1,
    impulse = 2,
    damage = 3,
    shootDistance = 4,
    weapon = 5,
    carDamage = 6,
    carImpulse = 7,
    carSpeed = 8,
    mineDamage = 9,
    mineRadius = 10,
    mineRefresh = 11,
    electroRate = 12,
    electroDistance = 13,
    electroRadius = 14,
    electroTime = 15,
    agroFenceDamage = 16,
    agroFenceDistance = 17,
    agroFenceHealth = 18,
    agroFenceBuilt = 19,
    turretBuilt = 20,
    turretRadius = 21,
    turretRate = 22,
    turretUpgrade = 23,
    allyGirlDamage = 24,
    allyGirlAngleAmount = 25,
    allyGirlFireRate = 26,
};

enum class UpgradeMode
{
    player = 0,
    car = 1,
    mine = 2,
    electro = 3,
    agroFence = 4,
    turret = 5,
    engineer = 6,
    soldier = 7,
    allyGirl = 8,
};

// `soldier` is 0 here but 7 in UpgradeMode, so a hero type cannot be cast to its upgrade mode.
enum class HeroType
{
    soldier = 0,
    roller = 1,
    skater = 2,
    spider = 3,
    dino = 4,
    scifi = 5,
};

enum class CharacterWeaponType
{
    // The empty hand. Weapon fields start with it, and SetWeapon gives it no fire values.
    none = 0,
    pistol = 1,
    ak = 2,
    ump = 3,
    bazooka = 4,
};

enum class EnemyType
{
    Regular = 0,
    Fast = 1,
    Big = 2,
    Boss = 3,
};

enum class SpawnEnemyType
{
    zombie = 0,
    dyno = 1,
    robot = 2,
    titans = 3,
    bugs = 4,
    necro = 5,
    exo = 6,
};

enum class EnemySpawnerPosition
{
    TopLeft = 0,
    TopRight = 1,
    BottomLeft = 2,
    BottomRight = 3,
};

enum class BonusType
{
    nuke = 0,
    freeze = 1,
    magnet = 2,
    magnetMine = 3,
};

// Strings count from 0: "turretBuilt" is the 21st and so names value 20.
OUTPOST_ENUM_NAMES(UpgradeType, "fireRate", "hitAmount", "impulse", "damage", "shootDistance", "weapon", "carDamage",
                   "carImpulse", "carSpeed", "mineDamage", "mineRadius", "mineRefresh", "electroRate",
                   "electroDistance", "electroRadius", "electroTime", "agroFenceDamage", "agroFenceDistance",
                   "agroFenceHealth", "agroFenceBuilt", "turretBuilt", "turretRadius", "turretRate", "turretUpgrade",
                   "allyGirlDamage", "allyGirlAngleAmount", "allyGirlFireRate");
OUTPOST_ENUM_NAMES(UpgradeMode, "player", "car", "mine", "electro", "agroFence", "turret", "engineer", "soldier",
                   "allyGirl");
OUTPOST_ENUM_NAMES(HeroType, "soldier", "roller", "skater", "spider", "dino", "scifi");
// WeaponModelChanger prints these names in its error messages, so a new weapon needs its string
// here too.
OUTPOST_ENUM_NAMES(CharacterWeaponType, "none", "pistol", "ak", "ump", "bazooka");
OUTPOST_ENUM_NAMES(EnemyType, "Regular", "Fast", "Big", "Boss");
OUTPOST_ENUM_NAMES(SpawnEnemyType, "zombie", "dyno", "robot", "titans", "bugs", "necro", "exo");
OUTPOST_ENUM_NAMES(EnemySpawnerPosition, "TopLeft", "TopRight", "BottomLeft", "BottomRight");
OUTPOST_ENUM_NAMES(BonusType, "nuke", "freeze", "magnet", "magnetMine");
