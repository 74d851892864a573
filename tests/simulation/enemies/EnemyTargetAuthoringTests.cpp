/*
 * Checks what template and scene JSON turn into once converted to entities, in particular which
 * entity an enemy's hit on a collider will damage. Each test writes its JSON into a TestContent,
 * starts a GameHarness on that folder, and then reads components from the resulting entities.
 * Templates are converted directly through Converted, while scenes are loaded and their entities
 * looked up afterwards through ConvertedEntityOf. Logged errors are counted as well, because a
 * reference that cannot be resolved still yields a component, only with a null entity in it.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Markers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "simulation/Components.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/SimulationTypes.h"

#include "harness/VectorExpectations.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;

// The game's systems stay unregistered, so the tests read components as conversion left them. The
// simulation types still have to be registered by hand for the JSON to name them.
GameHarnessOptions AuthoringOptions(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.registerComponents = [](Engine::ComponentTypeRegistry& registry) { RegisterSimulationTypes(registry); };
    return options;
}

// The entity template of templates/<name>.json and its entities by object name.
struct Converted
{
    Converted(GameHarness& game, const std::string& name)
        : entities(game.entities()), root(game.conversion().GetConverted(Engine::TemplateRef(name)))
    {
    }

    // Searches the root's linked group, which holds the root too: the "Fence" row finds it here.
    // The first match wins, so object names within a template must be unique. A miss fails the
    // test without stopping it, and the caller carries on with a null entity.
    Entity Named(std::string_view objectName) const
    {
        for (const Engine::LinkedEntityGroup& member : entities.GetBuffer<Engine::LinkedEntityGroup>(root))
        {
            if (entities.GetName(member.Value) == objectName)
            {
                return member.Value;
            }
        }
        ADD_FAILURE() << "no entity named " << objectName;
        return Entity::Null;
    }

    // Borrowed from the harness, so a Converted must not outlive the GameHarness it was made from.
    Engine::EntityManager& entities;
    Entity root;
};

TEST(TargetForEnemyConversion, NamesTheEntityOfTheObjectThatTakesTheDamage)
{
    struct Row
    {
        const char* name;
        // Spliced into the JSON as is, so the quotes belong to the value: "\"#Health\"" becomes a
        // JSON string, while "null" becomes a real JSON null.
        const char* objectWithHealth; // a reference, or null
        const char* expectedEntity;   // the object whose entity takes the hits; nullptr: none
        int expectedErrors;
    };
    const Row rows[] = {
        {"the collider itself", "\"#Collider\"", "Collider", 0},
        {"the fence's root", "\"#\"", "Fence", 0},
        {"a sibling of the collider", "\"#Health\"", "Health", 0},
        {"no reference: hits damage nothing, logged", "null", nullptr, 1},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        content.Write("templates/fence.json", std::string(R"({"name": "Fence", "children": [
            {"name": "Collider", "components": [{"type": "TargetForEnemyAuthoring", "objectWithHealth": )") +
                                                  row.objectWithHealth + R"(}, {"type": "JumpIgnoreAuthoring"}]},
            {"name": "Health"}]})");
        GameHarness game(AuthoringOptions(content));

        const Converted fence(game, "fence");

        ASSERT_TRUE(game.entities().Exists(fence.root));
        const Entity collider = fence.Named("Collider");
        const Entity expected = row.expectedEntity ? fence.Named(row.expectedEntity) : Entity::Null;
        EXPECT_EQ(game.entities().Get<Enemies::TargetForEnemy>(collider).objectWithHealth, expected);
        // Holds in the null row too: a missing reference does not keep the collider's other
        // components from being converted.
        EXPECT_TRUE(game.entities().Has<Enemies::JumpIgnore>(collider));
        // The rows with a valid reference expect 0, so a needless complaint fails the test as
        // well.
        EXPECT_EQ(game.ErrorsContaining("TargetForEnemyAuthoring on \"Collider\": no objectWithHealth"),
                  row.expectedErrors);
    }
}

// The entity that the ConvertToEntity of the scene object at `path` made; null when there is none.
Entity ConvertedEntityOf(const std::string& path)
{
    for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
    {
        // Find starts below the root, so the root's own name has to be compared separately. A path
        // to a deeper object therefore leaves out the root's name.
        const Engine::Transform* found = root->name() == path ? &root->transform() : root->transform().Find(path);
        const auto* conversion =
            found != nullptr ? found->gameObject().GetComponent<Engine::ConvertToEntity>() : nullptr;
        // A match without a ConvertToEntity does not end the search; the next root is tried.
        if (conversion != nullptr)
        {
            return conversion->entity();
        }
    }
    ADD_FAILURE() << "the scene has no converted object \"" << path << "\"";
    return Entity::Null;
}

TEST(TargetForEnemyConversion, TakesAnObjectOutsideItsHierarchyOnlyOnceThatObjectIsConverted)
{
    struct Row
    {
        const char* name;
        bool healthFirst; // the health's own conversion runs before the building's
        bool expectEntity;
    };
    for (const Row& row : {Row{"converted before the building", true, true},
                           Row{"not converted yet: hits damage nothing, logged", false, false}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        const std::string health =
            R"({"name": "Health", "components": [{"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}]})";
        const std::string building = R"({"name": "Building", "components": [
            {"type": "TargetForEnemyAuthoring", "objectWithHealth": "#Health"}, {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}]})";
        // The order of the children is the only difference between the rows: with healthFirst
        // false the building is converted while the health has no entity yet.
        content.Write("scenes/2.json", R"({"name": "Scene", "children": [)" +
                                           (row.healthFirst ? health + ", " + building : building + ", " + health) +
                                           "]}");
        GameHarness game(AuthoringOptions(content));

        game.LoadScene(2);

        const Entity healthEntity = ConvertedEntityOf("Health");
        const Entity buildingEntity = ConvertedEntityOf("Building");
        // Both entities exist in both rows once the scene has loaded. A null reference below
        // therefore comes from the order of conversion, not from a health that was never
        // converted.
        ASSERT_TRUE(game.entities().Exists(healthEntity));
        ASSERT_TRUE(game.entities().Exists(buildingEntity));
        EXPECT_EQ(game.entities().Get<Enemies::TargetForEnemy>(buildingEntity).objectWithHealth,
                  row.expectEntity ? healthEntity : Entity::Null);
        EXPECT_EQ(game.ErrorsContaining("objectWithHealth \"Health\" is neither in the converted hierarchy"),
                  row.expectEntity ? 0 : 1);
    }
}

TEST(EnemyAttackConversion, GivesTheEnemyItsTimerAimOffsetAndDamage)
{
    TestContent content;
    // The plain template is the counterpart to the brute: it has no lastAttackTime and no weapon
    // component, and so shows the default of 0.0 and that damage comes only with the weapon
    // settings.
    content.WriteAll({
        {"assets/brute.json", R"({"type": "EnemySettingsSO", "maxVelocity": 3, "acceleration": 15, "_health": [40],
            "_aimDistance": [6], "_longAimDistance": [9], "_damage": 13})"},
        {"templates/brute.json", R"({"name": "Brute", "components": [
            {"type": "EnemyAttackByTimerInTriggerAuthoring", "lastAttackTime": 2.5},
            {"type": "OverrideBulletTargetAuthoring", "_offset": [0, 1.5, 0.25]},
            {"type": "EnemyWeaponDataAuthoring", "_settings": "asset:brute"}]})"},
        {"templates/plain.json",
         R"({"name": "Plain", "components": [{"type": "EnemyAttackByTimerInTriggerAuthoring"}]})"},
    });
    GameHarness game(AuthoringOptions(content));
    Engine::EntityManager& entities = game.entities();

    const Entity brute = Converted(game, "brute").root;
    const Entity plain = Converted(game, "plain").root;

    // Exact comparison is fine here, as 2.5 has an exact binary form.
    EXPECT_EQ(entities.Get<Enemies::Components::EnemyAttackByTimerInTrigger>(brute).lastAttackTime, 2.5);
    ExpectVecNear(glm::vec3(0.0f, 1.5f, 0.25f), entities.Get<Enemies::Components::OverrideBulletTarget>(brute).offset);
    EXPECT_EQ(entities.Get<DamageData>(brute).damage, 13);
    EXPECT_EQ(entities.Get<Enemies::Components::EnemyAttackByTimerInTrigger>(plain).lastAttackTime, 0.0);
    EXPECT_FALSE(entities.Has<DamageData>(plain));
    // Compares the whole error list, so any complaint from either template fails the test and its
    // text is printed.
    EXPECT_EQ(game.errors(), std::vector<std::string>{});
}

} // namespace
