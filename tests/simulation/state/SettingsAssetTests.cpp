/*
 * Checks that settings assets written as JSON load into the right C++ types, keep their values,
 * answer per-level queries and are refused when a value breaks a rule. Most tests run on a fixture
 * that pairs a type registry with a database rooted at the example content; they load an asset by
 * path and read it through its own getters. One test sends JSON text straight to the database and
 * compares the single error it gives back. The first test needs no content at all, and the last
 * one leaves the fixture aside to load the game's shipped assets.
 */
#include "app/GameTypes.h"
#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetTypeRegistry.h"
#include "engine/io/LogCapture.h"
#include "simulation/state/CharacterSettingsSO.h"
#include "simulation/state/DollarsSO.h"
#include "simulation/state/EnemySettingsSO.h"
#include "simulation/state/HeroContainerSO.h"
#include "simulation/state/IntSO.h"
#include "simulation/state/MachineGunSettingsSO.h"
#include "simulation/state/MeleeWeaponSettingsSO.h"
#include "simulation/state/MoneySO.h"
#include "simulation/state/PlayerSettingsSO.h"
#include "simulation/state/SettingsAssets.h"
#include "simulation/state/Vector2SO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <typeinfo>
#include <vector>

using ::testing::ElementsAre;

namespace
{

// The example content next to this file.
std::filesystem::path TestContentRoot()
{
    // OUTPOST_SOURCE_DIR comes from the build, so the content is found from the source tree
    // whatever directory the test runs in.
    return std::filesystem::path(OUTPOST_SOURCE_DIR) / "tests/simulation/state/content";
}

// A database over the example content with the settings types registered.
class SettingsContent : public ::testing::Test
{
protected:
    // Members are constructed before this body runs, so the database already exists when the types
    // are registered. No load may happen before this call, since the registry would still lack the
    // settings types.
    SettingsContent() { RegisterSettingsAssets(registry); }

    // Loads the asset at the path as a T and records a test failure with the loader's errors if
    // that does not work. The caller gets a reference in either case, so a test can go on to its
    // own checks without testing for null.
    template <typename T>
    T& LoadOrFail(const std::string& path)
    {
        Engine::AssetResult<T> result = database.Load<T>(path);
        // EXPECT rather than ASSERT, because the fatal form returns without a value and so does
        // not compile in a function that returns a reference.
        EXPECT_TRUE(result) << path << ": " << ::testing::PrintToString(result.errors);
        // Static so that the reference stays valid after the return. There is one such object for
        // each T, shared by every failed load of that type, and T must be default-constructible.
        static T empty;
        // The result itself dies here, so the returned reference relies on the asset living on
        // outside it. Tests should not keep the reference past the fixture's database.
        return result ? *result.asset : empty;
    }

    // Declared before the database, which is built from it: members are constructed in declaration
    // order and destroyed in reverse, so the registry is there for the database's whole life.
    Engine::AssetTypeRegistry registry;
    Engine::AssetDatabase database{registry, TestContentRoot()};
};

} // namespace

// A level is used as an index into a table and held within its bounds. With three entries, level 3
// and level 10 both read index 2, giving 30 from the integers, while level -1 reads index 0 and
// gives 10.
TEST(PerLevelLookup, TakesTheLastEntryPastTheEndAndTheFirstBelowZero)
{
    struct Row
    {
        const char* name;
        int level;
        // Written out by hand for each row rather than computed, so the test does not repeat the
        // clamping logic it checks.
        int expectedIndex;
    };
    const std::vector<int> ints{10, 20, 30};
    // These are powers of two, which a float holds exactly, so the plain equality below needs no
    // tolerance.
    const std::vector<float> floats{0.5f, 0.25f, 0.125f};
    // The smallest int is a case of its own because negating it, or subtracting from it,
    // overflows; a lookup doing such arithmetic before its bounds check could pass for -1 and
    // still go wrong here.
    for (const Row& row :
         {Row{"first", 0, 0}, Row{"last", 2, 2}, Row{"just past the end", 3, 2}, Row{"far past the end", 10, 2},
          Row{"negative, from a damaged record", -1, 0}, Row{"most negative", std::numeric_limits<int>::min(), 0}})
    {
        SCOPED_TRACE(row.name);
        // Integer and float tables are both tried because the lookup is used with either element
        // type, and the bounds rule must hold for both.
        EXPECT_EQ(CharacterSettingsSO::GetValueFromArray(ints, row.level), ints[row.expectedIndex]);
        EXPECT_EQ(CharacterSettingsSO::GetValueFromArray(floats, row.level), floats[row.expectedIndex]);
    }
}

// The asset as exactly T (not a type derived from it), or nullptr.
template <typename T>
const T* Exactly(const Engine::Asset* asset)
{
    // The null test has to come first, since typeid on a dereferenced null pointer throws
    // std::bad_typeid. typeid compares the dynamic type, so an object of a class derived from T
    // gives nullptr, where dynamic_cast would accept it. Once the types match exactly, the
    // static_cast is valid.
    return asset != nullptr && typeid(*asset) == typeid(T) ? static_cast<const T*>(asset) : nullptr;
}

// Every example file loads in one pass as the type it names and with the values it holds; the other tests
// read the richer files in detail, so the rows here check what those leave out.
TEST_F(SettingsContent, EveryExampleAssetLoads)
{
    struct Row
    {
        const char* path;
        // Receives the asset as its base type and checks its content. An ASSERT inside it leaves
        // only this callback, so one bad asset does not stop the rows after it from being checked.
        std::function<void(const Engine::Asset*)> holds;
    };
    // Paths are relative to the content's asset folder and carry no extension. Adding an example
    // file means adding a row here, because the number of rows is compared with the number of
    // loaded files.
    const Row rows[] = {
        {"clips/zombie_jump",
         [](const Engine::Asset* asset)
         {
             const auto* clip = Exactly<Engine::AnimationClip>(asset);
             ASSERT_NE(clip, nullptr);
             EXPECT_EQ(clip->clipName, "Jump");
             EXPECT_FLOAT_EQ(clip->length, 1.2f);
         }},
        {"clips/zombie_shoot",
         [](const Engine::Asset* asset)
         {
             const auto* clip = Exactly<Engine::AnimationClip>(asset);
             ASSERT_NE(clip, nullptr);
             EXPECT_FLOAT_EQ(clip->length, 0.9f);
             EXPECT_FALSE(clip->loop);
         }},
        {"currency/coins",
         [](const Engine::Asset* asset)
         {
             const auto* coins = Exactly<MoneySO>(asset);
             ASSERT_NE(coins, nullptr);
             EXPECT_EQ(coins->value(), 0) << "a run-time value starts at 0";
         }},
        {"currency/dollars",
         [](const Engine::Asset* asset)
         {
             const auto* dollars = Exactly<DollarsSO>(asset);
             ASSERT_NE(dollars, nullptr);
             EXPECT_EQ(dollars->value(), 0);
         }},
        {"enemies/zombie_fast",
         [](const Engine::Asset* asset)
         {
             const auto* zombie = Exactly<EnemySettingsSO>(asset);
             ASSERT_NE(zombie, nullptr);
             EXPECT_EQ(zombie->GetHealth(0), 12);
             EXPECT_EQ(zombie->GetDamage(), 3);
             EXPECT_FLOAT_EQ(zombie->GetMaxVelocity(), 4.5f);
             EXPECT_FLOAT_EQ(zombie->GetAcceleration(), 30.0f);
             EXPECT_FLOAT_EQ(zombie->GetAimDistance(0), 10.0f);
             EXPECT_FLOAT_EQ(zombie->GetLongAimDistance(0), 14.0f);
         }},
        {"enemies/zombie_regular",
         [](const Engine::Asset* asset)
         {
             const auto* zombie = Exactly<EnemySettingsSO>(asset);
             ASSERT_NE(zombie, nullptr);
             EXPECT_EQ(zombie->GetHealth(0), 30);
             EXPECT_FLOAT_EQ(zombie->GetMaxVelocity(), 2.5f);
             EXPECT_FLOAT_EQ(zombie->GetAcceleration(), 20.0f);
         }},
        {"heroes/heroes",
         [](const Engine::Asset* asset)
         {
             const auto* heroes = Exactly<HeroContainerSO>(asset);
             ASSERT_NE(heroes, nullptr);
             // Fatal, because the next lines read index 2 and need three entries to be there.
             ASSERT_EQ(heroes->Length(), 3);
             EXPECT_EQ(heroes->GetData(2).name, "Second Soldier");
             EXPECT_EQ(heroes->GetData(2).levelOpen, 5);
         }},
        {"heroes/roller",
         [](const Engine::Asset* asset)
         {
             const auto* roller = Exactly<PlayerSettingsSO>(asset);
             ASSERT_NE(roller, nullptr);
             EXPECT_EQ(roller->GetHealth(0), 90);
             EXPECT_FLOAT_EQ(roller->GetMaxVelocity(), 8.0f);
             EXPECT_FLOAT_EQ(roller->GetAcceleration(), 30.0f);
             EXPECT_FLOAT_EQ(roller->GetAimDistance(0), 8.0f);
             EXPECT_FLOAT_EQ(roller->GetLongAimDistance(0), 12.0f);
         }},
        {"heroes/soldier", [](const Engine::Asset* asset) { EXPECT_NE(Exactly<PlayerSettingsSO>(asset), nullptr); }},
        {"misc/kills",
         [](const Engine::Asset* asset)
         {
             const auto* kills = Exactly<IntSO>(asset);
             ASSERT_NE(kills, nullptr);
             EXPECT_EQ(kills->value(), 0);
         }},
        {"misc/offset", [](const Engine::Asset* asset) { EXPECT_NE(Exactly<Vector2SO>(asset), nullptr); }},
        {"weapons/knife",
         [](const Engine::Asset* asset)
         {
             const auto* knife = Exactly<MeleeWeaponSettingsSO>(asset);
             ASSERT_NE(knife, nullptr);
             EXPECT_FLOAT_EQ(knife->GetAnimSpeed(0), 1.0f);
         }},
        {"weapons/pistol",
         [](const Engine::Asset* asset)
         {
             const auto* pistol = Exactly<MachineGunSettingsSO>(asset);
             ASSERT_NE(pistol, nullptr);
             EXPECT_EQ(pistol->GetDamage(0), 10);
             EXPECT_FLOAT_EQ(pistol->GetFireRate(0), 0.5f);
             EXPECT_FLOAT_EQ(pistol->GetImpulse(0), 0.5f);
         }},
    };

    // Must run before the loop below, which checks that this single call has loaded each path.
    const Engine::ContentCheck check = database.LoadAll();

    // ElementsAre without arguments matches only an empty container, and a failure prints the
    // error texts, which a check on the size would not.
    EXPECT_THAT(check.errors, ElementsAre());
    // The count catches a file that has no row, and the IsLoaded check in the loop catches a row
    // whose file was not loaded; together they tie the table to the folder.
    EXPECT_EQ(check.loaded, std::size(rows)) << "every example file has a row";
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.path);
        // Asked before Load is called for the same path, because that call could load the asset
        // itself and hide that the pass had missed it.
        EXPECT_TRUE(database.IsLoaded(row.path)) << "loaded by the one pass";
        // Load without a type argument yields the base asset, so the callback, not the loader,
        // decides whether the type is right. A failed load passes on a null pointer, which Exactly
        // turns into a failed ASSERT.
        row.holds(database.Load(row.path).asset);
    }
}

// A hero's settings read through the character getters, with the inherited tables and its own factor.
TEST_F(SettingsContent, HeroSettingsAnswerPerLevel)
{
    const PlayerSettingsSO& soldier = LoadOrFail<PlayerSettingsSO>("heroes/soldier");

    EXPECT_EQ(soldier.GetHealth(0), 100);
    EXPECT_EQ(soldier.GetHealth(2), 200);
    // Level 7 gives the same 200 as level 2, because a level past the end of the table takes its
    // last entry. The aim distances at levels 1 and 4 follow the same rule.
    EXPECT_EQ(soldier.GetHealth(7), 200);
    EXPECT_EQ(soldier.GetMaxLevel(), 2);
    EXPECT_FLOAT_EQ(soldier.GetAimDistance(1), 9.0f);
    EXPECT_FLOAT_EQ(soldier.GetAimDistance(4), 9.0f);
    EXPECT_FLOAT_EQ(soldier.GetLongAimDistance(3), 12.0f);
    EXPECT_FLOAT_EQ(soldier.GetMaxVelocity(), 6.5f);
    EXPECT_FLOAT_EQ(soldier.GetAcceleration(), 40.0f);
    EXPECT_FLOAT_EQ(soldier.fireRateMod, 0.8f);
    EXPECT_FLOAT_EQ(LoadOrFail<PlayerSettingsSO>("heroes/roller").fireRateMod, 1.0f) << "the default factor";
    // Compares addresses, not values: asking for the base type must return the very object already
    // loaded as PlayerSettingsSO, not a second copy.
    EXPECT_EQ(database.Load<CharacterSettingsSO>("heroes/soldier").asset, &soldier) << "loadable as its base";
}

TEST_F(SettingsContent, EnemySettingsCarryJumpAndSpecialShot)
{
    const EnemySettingsSO& zombie = LoadOrFail<EnemySettingsSO>("enemies/zombie_regular");

    EXPECT_EQ(zombie.GetDamage(), 7);
    EXPECT_EQ(zombie.collectibleAmount, 1);
    EXPECT_FLOAT_EQ(zombie.attackAnimationSpeed, 1.0f);
    EXPECT_FLOAT_EQ(zombie.runAnimationSpeed, 1.25f);
    EXPECT_FALSE(zombie.IsShooter());
    // Exact comparison is fine here, as 2 and 5 have exact float representations.
    EXPECT_EQ(zombie.jumpData.jumpDistance, glm::vec2(2.0f, 5.0f));
    EXPECT_FLOAT_EQ(zombie.jumpData.jumpSpeed, 9.0f);
    // Fatal, since the next line dereferences the clip and an unset reference must not be
    // followed.
    ASSERT_TRUE(zombie.jumpData.jumpClip);
    // The 1.2 is the length held by clips/zombie_jump, which shows that the reference was resolved
    // to the loaded clip and not just stored as a path.
    EXPECT_FLOAT_EQ(zombie.jumpData.jumpClip->length, 1.2f);
    EXPECT_FLOAT_EQ(zombie.shootByAnimationData.distance, 11.0f);
    EXPECT_FLOAT_EQ(zombie.shootByAnimationData.animTime, 0.4f);
    // The bullet is a template reference, so it is compared by path, while the clips are asset
    // references and are read through.
    EXPECT_EQ(zombie.shootByAnimationData.bullet.Path(), "bullets/spit");
    ASSERT_TRUE(zombie.shootByAnimationData.clip);
    EXPECT_EQ(zombie.shootByAnimationData.clip->clipName, "Shoot");

    // No clip: the enemy never jumps and has no special shot.
    const EnemySettingsSO& fast = LoadOrFail<EnemySettingsSO>("enemies/zombie_fast");
    EXPECT_FALSE(fast.jumpData.jumpClip);
    EXPECT_FALSE(fast.shootByAnimationData.clip);
    EXPECT_FALSE(fast.shootByAnimationData.bullet);
}

TEST_F(SettingsContent, GunAnswersPerLevelWithOneStraightBullet)
{
    const MachineGunSettingsSO& pistol = LoadOrFail<MachineGunSettingsSO>("weapons/pistol");

    EXPECT_EQ(pistol.Bullet().Path(), "bullets/pistol_bullet");
    EXPECT_EQ(pistol.GetDamage(1), 14);
    // Damage is 10 at level 0, 14 at level 1 and stays at 18 for level 9, the last entry. Each
    // table is clamped by its own length, so tables of different lengths can sit in one gun.
    EXPECT_EQ(pistol.GetDamage(9), 18);
    EXPECT_EQ(pistol.GetHitAmount(0), 1);
    EXPECT_EQ(pistol.GetHitAmount(5), 2);
    EXPECT_FLOAT_EQ(pistol.GetImpulse(3), 0.5f);
    EXPECT_FLOAT_EQ(pistol.GetFireRate(3), 0.35f);
    EXPECT_FLOAT_EQ(pistol.GetFireRate(4), 0.35f);
    // Angle and bullet amount have no key in the gun's file, whose known keys are _bullet,
    // _damage, _hitAmount, _impulse and _fireRate. The type itself answers 0 degrees of spread and
    // one bullet.
    EXPECT_FLOAT_EQ(pistol.GetAngle(3), 0.0f);
    EXPECT_EQ(pistol.GetBulletAmount(3), 1);

    const MeleeWeaponSettingsSO& knife = LoadOrFail<MeleeWeaponSettingsSO>("weapons/knife");
    EXPECT_FLOAT_EQ(knife.GetAnimSpeed(1), 1.2f);
    EXPECT_FLOAT_EQ(knife.GetAnimSpeed(6), 1.2f);
    EXPECT_FLOAT_EQ(knife.Angle(), 60.0f);
    EXPECT_EQ(LoadOrFail<Vector2SO>("misc/offset").Value, glm::vec2(0.5f, -2.0f));
}

TEST_F(SettingsContent, GetHeroFindsTheFirstMatchingEntryOrNone)
{
    const HeroContainerSO& heroes = LoadOrFail<HeroContainerSO>("heroes/heroes");
    ASSERT_EQ(heroes.Length(), 3);

    const HeroContainerSO::HeroContainer* soldier = heroes.GetHero(HeroType::soldier);
    ASSERT_NE(soldier, nullptr);
    // Comparing addresses tells the two soldier entries apart and shows that GetHero returns a
    // pointer to the stored entry rather than to a copy.
    EXPECT_EQ(soldier, &heroes.GetData(0)) << "with two soldier entries, the first";
    EXPECT_EQ(soldier->name, "Soldier");
    EXPECT_EQ(soldier->heroSprite, "sprites/soldier.png");
    EXPECT_EQ(soldier->gamePrefab.Path(), "heroes/soldier_game");
    EXPECT_EQ(soldier->menuPrefab.Path(), "heroes/soldier_menu");
    // The entry's settings and a direct load must be one shared object, so whoever reads the hero
    // list sees the same settings as whoever loads the path.
    EXPECT_EQ(soldier->settings.Get(), database.Load<PlayerSettingsSO>("heroes/soldier").asset);
    EXPECT_EQ(heroes.GetHero(HeroType::roller), &heroes.GetData(1)) << "type given by number";
    EXPECT_EQ(heroes.GetHero(HeroType::dino), nullptr);
    // An integer argument is not taken as a hero type: 5 finds entry 2, a soldier whose levelOpen
    // is 5. No entry opens at 7, so the next call gives nullptr.
    EXPECT_EQ(heroes.GetHero(5), &heroes.GetData(2));
    EXPECT_EQ(heroes.GetHero(7), nullptr);
}

// Every per-level table of every settings asset is refused when empty, and so is a gun without a
// bullet, a hero entry without settings, a run-time value written into a currency file, and a value that
// would break play: negative damage, a gun that would fire every frame, a speed that leaves the level.
TEST_F(SettingsContent, SettingsRulesAreCheckedAtLoad)
{
    struct Row
    {
        const char* name;
        std::string json;
        // The expected message without its file prefix, which is the same for each row and is
        // added at the comparison.
        std::string error;
    };
    // A fragment without braces that holds the tables a character must have. Rows put a type
    // before it and one faulty key after it, so that key is the only thing left to complain about.
    const std::string character = R"("_health": [1], "_aimDistance": [1], "_longAimDistance": [1])";
    const std::string gun =
        R"("_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [1], "_impulse": [1], "_fireRate": [1])";
    // Kept apart from the hero fragment below, which also sets a type, so that the row with the
    // out-of-range hero type can supply its own.
    const std::string prefabs =
        R"("gamePrefab": "template:heroes/soldier_game", "menuPrefab": "template:heroes/soldier_menu")";
    const std::string hero = "\"type\": \"soldier\", " + prefabs;
    // Each row holds exactly one fault, because the check below accepts exactly one error.
    // Messages name the full path to the value, with a zero-based index: damage [3, -1] is
    // reported at _damage[1]. An absent table reads "got nothing", an empty one "got []". A factor
    // may pass one check and fail the next: fireRateMod 0 is refused as not above 0, while 1e-30
    // is above 0 but outside 0.1 to 10.
    const std::vector<Row> rows{
        {"character health",
         R"({"type": "CharacterSettingsSO", "_health": [], "_aimDistance": [1], "_longAimDistance": [1]})",
         R"(field "_health": expected a non-empty array, got [])"},
        {"character health not positive",
         R"({"type": "CharacterSettingsSO", "_health": [0], "_aimDistance": [1], "_longAimDistance": [1]})",
         R"(field "_health[0]": expected an integer > 0, got 0)"},
        {"hero aim distance",
         R"({"type": "PlayerSettingsSO", "_health": [1], "_aimDistance": [], "_longAimDistance": [1]})",
         R"(field "_aimDistance": expected a non-empty array, got [])"},
        {"enemy long aim distance missing", R"({"type": "EnemySettingsSO", "_health": [1], "_aimDistance": [1]})",
         R"(field "_longAimDistance": expected a non-empty array, got nothing)"},
        {"hero fire-rate factor", "{\"type\": \"PlayerSettingsSO\", " + character + ", \"fireRateMod\": 0}",
         R"(field "fireRateMod": expected a number > 0, got 0)"},
        {"gun damage",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [], "_hitAmount": [1], "_impulse": [1], "_fireRate": [1]})",
         R"(field "_damage": expected a non-empty array, got [])"},
        {"gun hit amount",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [], "_impulse": [1], "_fireRate": [1]})",
         R"(field "_hitAmount": expected a non-empty array, got [])"},
        {"gun impulse",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [1], "_impulse": [], "_fireRate": [1]})",
         R"(field "_impulse": expected a non-empty array, got [])"},
        {"gun fire rate",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [1], "_impulse": [1], "_fireRate": []})",
         R"(field "_fireRate": expected a non-empty array, got [])"},
        {"gun without bullet",
         R"({"type": "MachineGunSettingsSO", "_damage": [1], "_hitAmount": [1], "_impulse": [1], "_fireRate": [1]})",
         R"(field "_bullet": expected a reference "template:<path>", got nothing)"},
        {"melee animation speed", R"({"type": "MeleeWeaponSettingsSO", "_animSpeed": []})",
         R"(field "_animSpeed": expected a non-empty array, got [])"},
        {"empty hero list", R"({"type": "HeroContainerSO", "_heroes": []})",
         R"(field "_heroes": expected a non-empty array, got [])"},
        {"hero entry without settings", "{\"type\": \"HeroContainerSO\", \"_heroes\": [{" + hero + "}]}",
         R"(field "_heroes[0].settings": expected a reference "asset:<path>", got nothing)"},
        {"hero entry with enemy settings",
         "{\"type\": \"HeroContainerSO\", \"_heroes\": [{" + hero + R"(, "settings": "asset:enemies/zombie_fast"}]})",
         R"(field "_heroes[0].settings": expected a reference to an asset of type PlayerSettingsSO, got "asset:enemies/zombie_fast" (of type EnemySettingsSO))"},
        {"hero type out of range",
         "{\"type\": \"HeroContainerSO\", \"_heroes\": [{\"type\": 6, " + prefabs +
             R"(, "settings": "asset:heroes/soldier"}]})",
         R"(field "_heroes[0].type": expected a value name (soldier, roller, skater, spider, dino, scifi) or an integer 0..5, got 6)"},
        {"jump clip that is no clip",
         "{\"type\": \"EnemySettingsSO\", " + character + R"(, "jumpData": {"jumpClip": "asset:heroes/soldier"}})",
         R"(field "jumpData.jumpClip": expected a reference to an asset of type AnimationClip, got "asset:heroes/soldier" (of type PlayerSettingsSO))"},
        {"coins value in the file", R"({"type": "MoneySO", "_value": 5})",
         R"(field "_value": unknown key (this type reads no keys))"},
        {"gun with its bullet mistyped", "{\"type\": \"MachineGunSettingsSO\", " + gun + ", \"bullet\": null}",
         R"(field "bullet": unknown key (known keys: _bullet, _damage, _hitAmount, _impulse, _fireRate))"},
        // Values that load as numbers but break play.
        {"enemy damage of the integer minimum",
         "{\"type\": \"EnemySettingsSO\", " + character + R"(, "_damage": -2147483648})",
         R"(field "_damage": expected an integer from 0 to 1000000, got -2147483648)"},
        {"gun damage below 0",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [3, -1], "_hitAmount": [1], "_impulse": [1], "_fireRate": [1]})",
         R"(field "_damage[1]": expected an integer from 0 to 1000000, got -1)"},
        {"gun fire interval of 0",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [1], "_impulse": [1], "_fireRate": [0.5, 0]})",
         R"(field "_fireRate[1]": expected a number from 0.02 to 3600, got 0)"},
        {"gun fire interval below 0",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [1], "_impulse": [1], "_fireRate": [-1]})",
         R"(field "_fireRate[0]": expected a number from 0.02 to 3600, got -1)"},
        {"gun fire interval of 1e-30",
         R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol_bullet", "_damage": [1], "_hitAmount": [1], "_impulse": [1], "_fireRate": [1e-30]})",
         R"(field "_fireRate[0]": expected a number from 0.02 to 3600, got 1e-30)"},
        {"hero fire-rate factor of 1e-30",
         "{\"type\": \"PlayerSettingsSO\", " + character + ", \"fireRateMod\": 1e-30}",
         R"(field "fireRateMod": expected a number from 0.1 to 10, got 1e-30)"},
        {"enemy speed of 1e38", "{\"type\": \"EnemySettingsSO\", " + character + R"(, "maxVelocity": 1e38})",
         R"(field "maxVelocity": expected a number from 0 to 50, got 1e+38)"},
        {"enemy jump speed below 0",
         "{\"type\": \"EnemySettingsSO\", " + character + R"(, "jumpData": {"jumpSpeed": -3}})",
         R"(field "jumpData.jumpSpeed": expected a number from 0 to 50, got -3)"},
        {"enemy coins past any level",
         "{\"type\": \"EnemySettingsSO\", " + character + R"(, "collectibleAmount": 2000000000})",
         R"(field "collectibleAmount": expected an integer from 0 to 1000, got 2000000000)"},
        {"enemy attack clip at speed 0",
         "{\"type\": \"EnemySettingsSO\", " + character + R"(, "attackAnimationSpeed": 0})",
         R"(field "attackAnimationSpeed": expected a number > 0 and <= 100, got 0)"},
        // The shooters' and the larvae's own values.
        {"shooter without bullet", "{\"type\": \"ShooterEnemySettingsSO\", " + character + "}",
         R"(field "bullet": expected a reference "template:<path>", got nothing)"},
        {"shooter lobbing straight up",
         "{\"type\": \"ShooterEnemySettingsSO\", " + character +
             R"(, "bullet": "template:bullets/pistol_bullet", "shootAngle": 90})",
         R"(field "shootAngle": expected a number from 0 to 85, got 90)"},
        {"shooter firing into the ground",
         "{\"type\": \"ShooterEnemySettingsSO\", " + character +
             R"(, "bullet": "template:bullets/pistol_bullet", "shootAngle": -10})",
         R"(field "shootAngle": expected a number from 0 to 85, got -10)"},
        {"shooter with a negative range",
         "{\"type\": \"ShooterEnemySettingsSO\", " + character +
             R"(, "bullet": "template:bullets/pistol_bullet", "targetingRadius": -1})",
         R"(field "targetingRadius": expected a number >= 0, got -1)"},
        {"larva without babies' template", "{\"type\": \"LarvaeSettingsSO\", " + character + R"(, "spawnRate": 2})",
         R"(field "prefab": expected a reference "template:<path>", got nothing)"},
        {"larva hatching every frame",
         "{\"type\": \"LarvaeSettingsSO\", " + character +
             R"(, "prefab": "template:heroes/soldier_game", "spawnRate": 0})",
         R"(field "spawnRate": expected a number >= 0.1, got 0)"},
        {"larva with a negative brood",
         "{\"type\": \"LarvaeSettingsSO\", " + character +
             R"(, "prefab": "template:heroes/soldier_game", "spawnRate": 2, "babyAmount": -1})",
         R"(field "babyAmount": expected an integer from 0 to 1000, got -1)"},
    };
    LogCapture log;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // No example file has this path; it only gives the text a name for the error messages.
        // References inside the text, such as asset:heroes/soldier, still resolve against the
        // example content, which is why the fixture's database is needed.
        const Engine::AssetResult<> result = database.LoadFromJson("rules/case", Engine::Json::parse(row.json));

        // A single bad field must refuse the whole asset, so no caller can receive a partly filled
        // one.
        EXPECT_EQ(result.asset, nullptr);
        // Matches the complete list, so a second, follow-on error fails the row as well. The path
        // rules/case turns into the prefix assets/rules/case.json, and the wording after it must
        // match to the letter; rewording a loader message means changing the rows too.
        EXPECT_THAT(result.errors, ElementsAre("assets/rules/case.json: " + row.error));
    }
}

// The content the game ships: every asset file under content/assets must load. Asset types of later
// areas join this registry through their own registration functions.
TEST(ShippedContent, EverySettingsAssetLoads)
{
    Engine::AssetTypeRegistry registry;
    // Uses the game's own registration rather than the settings-only one of the fixture, and fills
    // the registry before the database is built from it.
    RegisterGameAssets(registry);
    // No root is passed, so the database uses its default content location instead of the example
    // folder.
    Engine::AssetDatabase database(registry);

    const Engine::ContentCheck check = database.LoadAll();

    EXPECT_THAT(check.errors, ElementsAre());
}
