/*
 * Instantiates the prefabs in each theme's enemy list and checks that the components each one ends
 * up with fit together. The new enemy is found by comparing the EnemyData query before and after,
 * and Abilities turns its components into a set of names. Those names are tallied per ability and
 * per theme as the loops go. Checks inside the loops judge a single kind, while those after them
 * judge the tallies, so an ability that no theme uses shows up only at the end.
 */
#include "EnemyTestSupport.h"

#include "engine/content/Instantiate.h"
#include "engine/core/EnumNames.h"
#include "simulation/DisableObjectsOnHP.h"
#include "simulation/EnemyPrefabListSO.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/LarvaeBabySpawn.h"
#include "simulation/MonoBridgeComponents.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace EnemyTest;
using namespace Enemies::Components;

// What an enemy kind can do beyond running at its target and hitting what it touches.
std::set<std::string> Abilities(Engine::EntityManager& entities, Entity enemy)
{
    // These names are the keys the test looks up at its end. A name changed here alone would read
    // as a count of zero there.
    std::set<std::string> abilities;
    if (entities.Has<EnemyJumpData>(enemy))
        abilities.insert("jump");
    if (entities.Has<EnemyAttackByTimerInTrigger>(enemy))
        abilities.insert("timer");
    if (entities.Has<EnemySpecialShootData>(enemy))
        abilities.insert("special shot");
    if (entities.Has<Enemies::Specials::Larvae::LarvaeBabySpawnData>(enemy))
        abilities.insert("larva");
    if (entities.Has<DisableObjectsOnHPData>(enemy))
        abilities.insert("damage stage");
    // The two shooting tags count only together with ShooterEnemyData; a tag on its own adds no
    // ability.
    if (const auto* shooter = entities.TryGet<ShooterEnemyData>(enemy))
    {
        if (entities.Has<::Tags::ShootInTriggerTag>(enemy))
            abilities.insert("shoots on contact");
        // Only an angle of exactly 0 is flat; any other value, negative ones included, counts as
        // lobbing.
        if (entities.Has<::Tags::StopAndShootTag>(enemy))
            abilities.insert(shooter->shootAngle == 0.0f ? "flat shooter" : "lobbing shooter");
    }
    return abilities;
}

// Each theme's enemy list, every kind made from its template as a level would make it.
TEST(ShippedEnemyKinds, EveryAbilityIsUsedByTheThemesAndEachKindCanUseWhatItIsGiven)
{
    GameHarnessOptions options;
    options.registerGameSystems = false;
    options.registerComponents = RegisterArenaTypes;
    GameHarness game(options);
    Engine::EntityManager& entities = game.entities();
    Engine::EntityQuery& enemies = entities.CreateQuery<Enemies::EnemyData>();
    std::map<std::string, int> users; // ability -> kinds using it
    std::map<std::string, std::set<std::string>> byTheme;
    // The enum's value names double as the file names under enemies/lists. A value added without a
    // list of that name fails the load assertion, which ends the whole test.
    for (const std::string_view theme : Engine::EnumValueNames<SpawnEnemyType>())
    {
        SCOPED_TRACE(std::string(theme));
        const auto list =
            game.assets().Load<Enemies::SpawnSystem::EnemyPrefabListSO>("enemies/lists/" + std::string(theme));
        ASSERT_TRUE(list) << (list.errors.empty() ? "" : list.errors.front());
        std::set<EnemyType> kinds;
        for (const auto& entry : list.asset->enemies)
        {
            SCOPED_TRACE(entry.prefab.Path());
            kinds.insert(entry.type);
            // Enemies of earlier entries are not destroyed, so this snapshot is what tells the new
            // one apart.
            const std::vector<Entity> before = enemies.ToEntityArray();
            ASSERT_NE(Engine::Instantiate(entry.prefab), nullptr);
            std::vector<Entity> made;
            for (const Entity enemy : enemies.ToEntityArray())
            {
                if (std::find(before.begin(), before.end(), enemy) == before.end())
                    made.push_back(enemy);
            }
            // Exactly one, since a prefab that made none would leave made[0] invalid and one that
            // made two would leave an enemy unchecked.
            ASSERT_EQ(made.size(), 1u);
            const Entity enemy = made[0];
            EXPECT_TRUE(entities.Has<EffectsData>(enemy)) << "every enemy shows its stun";
            const std::set<std::string> abilities = Abilities(entities, enemy);
            for (const std::string& ability : abilities)
            {
                // Counts list entries: an ability adds one per entry, and a prefab listed by two
                // themes would add two. The special shot's expected total of 1 therefore means one
                // entry across all themes.
                ++users[ability];
                byTheme[std::string(theme)].insert(ability);
            }
            // A shooter fires from the right hand's muzzle, which its bridge reads.
            if (entities.Has<ShooterEnemyData>(enemy) || entities.Has<EnemySpecialShootData>(enemy))
            {
                EXPECT_TRUE(entities.Get<SharedECS::Components::MonoBridgeData>(enemy).hasWeapon);
            }
            if (const auto* shooter = entities.TryGet<ShooterEnemyData>(enemy))
            {
                EXPECT_TRUE(entities.Has<BulletData>(shooter->bullet));
                // Comparing the two flags for inequality acts as an exclusive or: a shooter with
                // both tags fails, and so does one with neither.
                EXPECT_NE(entities.Has<::Tags::ShootInTriggerTag>(enemy), entities.Has<::Tags::StopAndShootTag>(enemy))
                    << "a shooter shoots either on contact or from a distance";
            }
            if (const auto* special = entities.TryGet<EnemySpecialShootData>(enemy))
            {
                EXPECT_TRUE(entities.Has<BulletData>(special->bullet));
                // Together with the next check this puts the shot strictly inside the clip, after
                // its start and before its end.
                EXPECT_GT(special->shootTime, 0.0f);
                EXPECT_LT(special->shootTime, special->clipTime);
            }
        }
        // The kinds are a set, so a list that names one type twice cannot make up for a type it
        // lacks.
        EXPECT_EQ(kinds.size(), Engine::EnumValueNames<EnemyType>().size()) << "every kind a wave may ask for";
    }
    for (const char* ability :
         {"jump", "timer", "shoots on contact", "flat shooter", "lobbing shooter", "larva", "damage stage"})
    {
        EXPECT_GT(users[ability], 0) << "no kind " << ability;
    }
    EXPECT_EQ(users["special shot"], 1) << "one special shooter";
    // Indexing creates an empty set for a theme that recorded no ability, which is the passing
    // case here.
    EXPECT_TRUE(byTheme["zombie"].empty()) << "the first level's zombies stay as they were";
}

} // namespace
