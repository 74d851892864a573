/*
 * Runs scene templates written as JSON through the conversion step and checks which components and
 * values the resulting entities carry. Each test writes its own templates into a TestContent, then
 * builds a ConversionScene, which adds the shared settings, starts the harness and creates the
 * spawner and hero spawner. Entities are then obtained through the spawner's cache or, for the
 * base, by instantiating a level that converts itself. Recording health bars write to one
 * process-wide journal, which ConversionScene empties, so journal checks hold only for what ran
 * since the latest scene was built. Table-driven tests rebuild content and harness for each row,
 * so rows do not share entities.
 */
#include "SimulationTestSupport.h"

#include "building/SoldierSystem.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "harness/RegisteredSystems.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/Components.h"
#include "simulation/DisableObjectsOnHP.h"
#include "simulation/EffectsController.h"
#include "simulation/EnemyComponents.h"
#include "simulation/EnemyTargetComponents.h"
#include "simulation/EntitySpawner.h"
#include "simulation/LarvaeBabySpawn.h"
#include "simulation/MonoBridgeComponents.h"
#include "simulation/Tags.h"
#include "simulation/WeaponComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace SharedECS::Components;
using Engine::Entity;
using Engine::EntityManager;
using Engine::TemplateRef;

// Every Initialize any bar of these tests received, as "<object> <max health>", in call order.
std::vector<std::string>& BarJournal()
{
    // Built on the first call and kept until the process ends, so entries outlive a test.
    // ConversionScene clears it, and a test that read it without building a scene would see
    // leftovers.
    static std::vector<std::string> journal;
    return journal;
}

// Shared by both recording bars, so one journal shows the order of calls even when different bar
// classes take part.
void NoteInitialize(const Engine::Behaviour& bar, float maxHealth)
{
    // The cast to int drops the fraction and keeps entries short: 100.0f gives "Bar 100", where
    // to_string on the float would give "Bar 100.000000". Expected strings in the tests rely on
    // this form.
    BarJournal().push_back(bar.gameObject().name() + " " + std::to_string(static_cast<int>(maxHealth)));
}

// Damage and healing are ignored on purpose of the journal's meaning: an entry there stands for an
// Initialize call and nothing else.
class RecordingBar final : public BaseHealthBarController
{
public:
    OUTPOST_FIELDS(RecordingBar);
    void Initialize(float maxHealth) override { NoteInitialize(*this, maxHealth); }
    void TakeDamage(float) override {}
    void Heal(float) override {}
};

// Derives from the character bar rather than the plain base, so a conversion that looks for a
// CharacterHealthBarController can find it among the children.
class RecordingCharacterBar final : public CharacterHealthBarController
{
public:
    OUTPOST_FIELDS(RecordingCharacterBar);
    void Initialize(float maxHealth) override
    {
        // Recorded before the base class runs, so the call is in the journal whatever the real
        // Initialize goes on to do.
        NoteInitialize(*this, maxHealth);
        CharacterHealthBarController::Initialize(maxHealth);
    }
};

// Keeps no state: setters drop their argument and getters report no weapon. The bridge tests need
// an object they can refer to as the weapon, not one that behaves like one.
class TestWeaponModel final : public BaseWeaponModel
{
public:
    OUTPOST_FIELDS(TestWeaponModel);
    CharacterWeaponType leftType() const override { return CharacterWeaponType::none; }
    void SetLeftType(CharacterWeaponType) override {}
    CharacterWeaponType rightType() const override { return CharacterWeaponType::none; }
    void SetRightType(CharacterWeaponType) override {}
    Engine::Ref<WeaponController> leftWeaponCon() const override { return {}; }
    void SetLeftWeaponCon(Engine::Ref<WeaponController>) override {}
    Engine::Ref<WeaponController> rightWeaponCon() const override { return {}; }
    void SetRightWeaponCon(Engine::Ref<WeaponController>) override {}
};

// Fills the "anim" reference of the bridge tests. Both calls do nothing, so conversion can be
// tested without any animation taking place.
class TestAnimation final : public BaseAnimation
{
public:
    OUTPOST_FIELDS(TestAnimation);
    void SetMovementData(glm::vec3, glm::vec3) override {}
    void SetAttacking(bool) override {}
};

// Templates name component classes by string, such as "RecordingBar", so the classes defined here
// must be in the registry before a template that uses them is loaded. WithSharedContent passes
// this function to the harness options for that purpose.
void RegisterTestTypes(Engine::ComponentTypeRegistry& registry)
{
    registry.Register<RecordingBar>();
    registry.Register<RecordingCharacterBar>();
    registry.Register<TestWeaponModel>();
    registry.Register<TestAnimation>();
}

// Settings, clips and the templates the conversions refer to.
void WriteSharedContent(const TestContent& content)
{
    // A reference leaves out folder and extension: "asset:clips/jump" is assets/clips/jump.json
    // and "template:coin" is templates/coin.json. The first entry of each table is the level-0
    // value, so the hero starts with 100 health, not 150. The jumper has both jumpData and
    // shootByAnimationData while the walker has neither, and the clip tests depend on that
    // difference. The spawner template needs the coin template, so the two belong together.
    content.WriteAll({
        {"assets/heroes/hero.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 6.5, "acceleration": 40,
            "_health": [100, 150], "_aimDistance": [8, 9], "_longAimDistance": [12, 13]})"},
        {"assets/clips/jump.json", R"({"type": "AnimationClip", "clipName": "Jump", "length": 1.2})"},
        {"assets/clips/shoot.json", R"({"type": "AnimationClip", "clipName": "Shoot", "length": 0.9})"},
        {"assets/enemies/jumper.json", R"({"type": "EnemySettingsSO", "maxVelocity": 2.5, "acceleration": 20,
            "_health": [30, 60], "_aimDistance": [10], "_longAimDistance": [14], "_damage": 7, "collectibleAmount": 3,
            "jumpData": {"jumpDistance": [2, 5], "jumpSpeed": 9, "jumpClip": "asset:clips/jump"},
            "shootByAnimationData": {"distance": 11, "animTime": 0.4, "bullet": "template:bullets/spit",
                                     "clip": "asset:clips/shoot"}})"},
        {"assets/enemies/walker.json", R"({"type": "EnemySettingsSO", "maxVelocity": 3, "acceleration": 15,
            "_health": [40], "_aimDistance": [6], "_longAimDistance": [9], "collectibleAmount": 1})"},
        {"templates/bullets/spit.json",
         R"({"name": "Spit", "components": [{"type": "DamageDataAuthoring", "damage": 4}]})"},
        {"templates/coin.json", R"({"name": "Coin"})"},
        {"templates/spawner.json",
         R"({"name": "Spawner", "components": [{"type": "EntitySpawner", "_collectible": "template:coin"}]})"},
    });
}

// Returns the options so that it can be called in ConversionScene's initialiser list, which puts
// the files on disk before the harness is constructed from them.
GameHarnessOptions WithSharedContent(const TestContent& content)
{
    WriteSharedContent(content);
    return SimulationOptions(content, RegisterTestTypes);
}

// A harness with the shared content, a spawner and a hero spawner in the scene.
struct ConversionScene
{
    // The content must outlive this constructor call and already hold the test's own templates.
    // The shared files are added to it here, so a test must not reuse paths such as
    // templates/coin.json for something else.
    explicit ConversionScene(const TestContent& content) : game(WithSharedContent(content))
    {
        // Emptied before anything is instantiated, so entries from an earlier test or row cannot
        // satisfy or spoil a journal check.
        BarJournal().clear();
        // Waking the spawner sets EntitySpawner::instance, which Convert dereferences without a
        // check. EXPECT is used because GoogleTest's fatal assertions cannot be used in a
        // constructor.
        EXPECT_NE(Engine::Instantiate(TemplateRef("spawner")), nullptr);
        // Kept as a pointer so tests can compare it with HeroSpawner::instance and ask which
        // player entity it was given.
        heroSpawner =
            Engine::SceneManager::activeScene().CreateGameObject("Heroes")->AddComponent<Managers::HeroSpawner>();
    }

    // The entity template the scene's spawner makes of templates/<path>.json.
    Entity Convert(const std::string& path) { return EntitySpawner::instance->GetConverted(TemplateRef(path)); }

    // Declared first and therefore built first and destroyed last. The constructor body needs it
    // running before it can instantiate or create objects.
    GameHarness game;
    // Not owned: the component belongs to the "Heroes" object in the scene and must not be used
    // after the harness is gone.
    Managers::HeroSpawner* heroSpawner = nullptr;
};

// ---- characters ----

TEST(CharacterConversion, GivesEveryCharacterItsLevelZeroValuesAndTellsHeroFromEnemy)
{
    // One settings asset and the level-0 values expected from it. The hero flag both adds
    // PlayerAuthoring to the template and selects which checks apply.
    struct Row
    {
        const char* name;
        const char* settings;
        bool hero;
        int health;
        float aimDistance, longDistance, maxVelocity, acceleration;
        int collectibleAmount;
    };
    // Expected numbers repeat the first table entries of the shared settings: health [30, 60]
    // gives 30 for the jumper. The hero's 0 for collectibleAmount is a filler, since that field is
    // compared for enemies only.
    for (const Row& row : {Row{"hero with health table 100/150", "heroes/hero", true, 100, 8, 12, 6.5f, 40, 0},
                           Row{"enemy with jump and shot clips", "enemies/jumper", false, 30, 10, 14, 2.5f, 20, 3},
                           Row{"enemy without clips", "enemies/walker", false, 40, 6, 9, 3, 15, 1}})
    {
        SCOPED_TRACE(row.name);
        // Content and scene live inside the loop, so each row has a new world and the same
        // template path can be written again with other settings.
        TestContent content;
        // The JSON is assembled from pieces: the settings name completes the "asset:" string, and
        // a hero row inserts a second component with its leading comma. The bar sits two levels
        // down, under Model, so a conversion that looked at direct children alone would miss it.
        content.Write("templates/character.json", std::string(R"({"name": "Character", "components": [
            {"type": "CharacterAuthoring", "_settings": "asset:)") +
                                                      row.settings + R"("})" +
                                                      (row.hero ? R"(, {"type": "PlayerAuthoring"})" : "") + R"(],
            "children": [{"name": "Model", "children": [{"name": "Bar", "components": [{"type": "RecordingCharacterBar"}]}]}]})");
        ConversionScene scene(content);
        EntityManager& entities = scene.game.entities();
        // The hero may convert before the spawner woke: its conversion finds the spawner itself.
        Managers::HeroSpawner::instance = nullptr;

        // The reset above must come before this call, because the later check that instance equals
        // scene.heroSpawner proves something only if the conversion itself had to restore it.
        const Entity character = scene.Convert("character");

        // Fatal, because the Get calls below need an existing entity.
        ASSERT_TRUE(entities.Exists(character));
        const HealthData& health = entities.Get<HealthData>(character);
        EXPECT_EQ(health.health, row.health);
        // Current and starting health must agree at conversion. The hero's table 100/150 gives 100
        // for both, not the later level's 150.
        EXPECT_EQ(health.startHealth, row.health);
        const AimData& aim = entities.Get<AimData>(character);
        // A new character aims at nothing: no target and a zero direction, with just the two
        // distances taken from the settings.
        EXPECT_EQ(aim.target, Entity::Null);
        EXPECT_EQ(aim.aimDirection, glm::vec3(0.0f));
        EXPECT_EQ(aim.aimDistance, row.aimDistance);
        EXPECT_EQ(aim.longDistance, row.longDistance);
        const MovementData& movement = entities.Get<MovementData>(character);
        EXPECT_EQ(movement.maxVelocity, row.maxVelocity);
        EXPECT_EQ(movement.acceleration, row.acceleration);
        EXPECT_EQ(movement.direction, glm::vec3(0.0f));
        const StatusData& status = entities.Get<StatusData>(character);
        // The flags are joined with "or", so a single one that starts as true fails the check,
        // though the message will not tell which.
        EXPECT_FALSE(status.stopMove || status.stopRotate || status.stopTimer || status.stopWhenAttacking ||
                     status.disableVelClamp);
        EXPECT_EQ(status.overrideVelocity, 0.0f);
        EXPECT_EQ(status.disableVelClampTimer, 0.0f);
        EXPECT_EQ(entities.Get<MonoData>(character).damageGiven, 0);
        EXPECT_TRUE(entities.Has<SharedECS::Tags::FreezeVerticalRotation>(character));
        // Comparing the whole vector also proves that the bar was initialised exactly once. A
        // second call would add an entry and fail.
        EXPECT_EQ(BarJournal(), (std::vector<std::string>{"Bar " + std::to_string(row.health)}))
            << "the bar in the children is initialised with the level-0 health";

        // The two markers exclude each other here: a hero row must have PlayerData and no
        // EnemyData, an enemy row the reverse.
        EXPECT_EQ(entities.Has<SharedECS::Tags::PlayerData>(character), row.hero);
        EXPECT_EQ(entities.Has<Enemies::EnemyData>(character), !row.hero);
        if (row.hero)
        {
            // The instance was null before the conversion, so a match shows that the conversion
            // found the scene's spawner and stored it.
            EXPECT_EQ(Managers::HeroSpawner::instance.Get(), scene.heroSpawner);
            EXPECT_EQ(scene.heroSpawner->player(), character);
        }
        else
        {
            EXPECT_EQ(entities.Get<Enemies::EnemyData>(character).collectibleAmount, row.collectibleAmount);
            EXPECT_EQ(scene.heroSpawner->player(), Entity::Null) << "only the hero template hands itself over";
        }
    }
}

// Converts two enemies in one world that differ in their settings, so the absence of components on
// the walker can be set against their presence on the jumper.
TEST(CharacterConversion, GivesJumpAndSpecialShotOnlyToEnemiesWhoseSettingsHaveTheClips)
{
    TestContent content;
    content.WriteAll({
        {"templates/jumper.json",
         R"({"name": "Jumper", "components": [{"type": "CharacterAuthoring", "_settings": "asset:enemies/jumper"}]})"},
        {"templates/walker.json",
         R"({"name": "Walker", "components": [{"type": "CharacterAuthoring", "_settings": "asset:enemies/walker"}]})"},
    });
    ConversionScene scene(content);
    EntityManager& entities = scene.game.entities();

    const Entity jumper = scene.Convert("jumper");
    const Entity walker = scene.Convert("walker");

    using Enemies::Components::EnemyJumpData;
    using Enemies::Components::EnemySpecialShootData;
    // Stops the test if the component is missing, since the reference taken next would have
    // nothing to refer to.
    ASSERT_TRUE(entities.Has<EnemyJumpData>(jumper));
    const EnemyJumpData& jump = entities.Get<EnemyJumpData>(jumper);
    // The settings pair [2, 5] arrives as one vector, in the same order: x is 2 and y is 5.
    EXPECT_EQ(jump.distance, glm::vec2(2.0f, 5.0f));
    EXPECT_EQ(jump.speed, 9.0f);
    // The 1.2 appears only in the clip asset, not in the enemy settings, so this also proves that
    // the clip reference was resolved.
    EXPECT_FLOAT_EQ(jump.jumpTime, 1.2f) << "the jump lasts as long as its clip";
    EXPECT_EQ(jump.timer, 0.0f);

    ASSERT_TRUE(entities.Has<EnemySpecialShootData>(jumper));
    const EnemySpecialShootData& shot = entities.Get<EnemySpecialShootData>(jumper);
    EXPECT_FALSE(shot.activated);
    EXPECT_FALSE(shot.shot);
    EXPECT_EQ(shot.target, Entity::Null);
    EXPECT_EQ(shot.distance, 11.0f);
    // The two times have different sources: 0.9 is the length of the shoot clip, 0.4 is animTime
    // from the settings. Swapping them would place the shot after the end of the clip.
    EXPECT_FLOAT_EQ(shot.clipTime, 0.9f);
    EXPECT_FLOAT_EQ(shot.shootTime, 0.4f);
    EXPECT_EQ(shot.timer, 0.0f);
    // Converting the same path again returns the cached entity, so equality shows that the enemy's
    // conversion used that cache. A separate conversion would have produced another entity.
    EXPECT_EQ(shot.bullet, scene.Convert("bullets/spit")) << "the bullet template comes from the spawner's cache";
    // The Prefab tag marks the bullet as a template to copy from rather than a live entity in the
    // world.
    EXPECT_TRUE(entities.Has<Engine::Prefab>(shot.bullet));
    EXPECT_EQ(entities.Get<DamageData>(shot.bullet).damage, 4);

    EXPECT_FALSE(entities.Has<EnemyJumpData>(walker)) << "no jump clip: the enemy never jumps";
    EXPECT_FALSE(entities.Has<EnemySpecialShootData>(walker));
}

// ---- the base ----

TEST(PlayerBaseConversion, GivesTheBaseHealthAndItsSceneSideAndHandsOverThePosts)
{
    // The same base with and without a health bar, to show that the bar is optional.
    struct Row
    {
        const char* name;
        // A raw JSON value pasted into the template, which is why the path carries its own quotes
        // and null does not.
        const char* healthBar;
    };
    for (const Row& row : {Row{"with a bar", R"("#Base/Bar")"}, Row{"without a bar", "null"}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        // A reference of "#" means the template's root and "#Base/Bar" a path below it, so _level
        // points at the Level object and its LevelManager. Positions are relative to the parent:
        // the base at (4, 0, 2) under a level at (10, 0, 0) stands at (14, 0, 2). The offsets
        // differ from zero so that a mix-up of local and world positions shows.
        content.Write("templates/level.json", std::string(R"({"name": "Level", "position": [10, 0, 0],
            "components": [{"type": "LevelManager"}],
            "children": [{"name": "Base", "position": [4, 0, 2], "components": [
                {"type": "PlayerBaseAnimation"},
                {"type": "PlayerBaseAuthoring", "_health": 500, "_controller": "#Base", "_healthBar": )") +
                                                  row.healthBar + R"(, "_level": "#",
                 "_soldierPoints": ["#Base/Post1", "#Base/Post2"]},
                {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
              "children": [{"name": "Bar", "components": [{"type": "RecordingBar"}]},
                           {"name": "Post1", "position": [1, 0, 0]}, {"name": "Post2", "position": [0, 0, -3]}]}]})");
        ConversionScene scene(content);
        EntityManager& entities = scene.game.entities();
        // Added before the level is instantiated, so the system already exists when the base
        // converts and hands over its soldier points.
        AddAsRegistered<SoldierSystem>(scene.game.world().SimulationGroup());

        // Instantiated as a live level instead of going through Convert, because the
        // ConvertToEntity component does the work here and the game objects are still needed: the
        // entity's bridge refers back to them.
        Engine::GameObject* level = Engine::Instantiate(TemplateRef("level"));

        ASSERT_NE(level, nullptr);
        Engine::GameObject& baseObject = level->transform().Find("Base")->gameObject();
        // The component remembers the entity it made, which is the way from the scene object to
        // its entity.
        const Entity base = baseObject.GetComponent<Engine::ConvertToEntity>()->entity();
        ASSERT_TRUE(entities.Exists(base));
        const auto* levelManager = level->GetComponent<Managers::LevelManager>();
        EXPECT_EQ(levelManager->Base(), base);
        // World position, summed from both objects: 10 + 4 on x and 0 + 2 on z.
        EXPECT_EQ(levelManager->BasePos(), glm::vec3(14.0f, 0.0f, 2.0f));

        EXPECT_TRUE(entities.Has<Enemies::JumpIgnore>(base));
        EXPECT_EQ(entities.Get<HealthData>(base).health, 500);
        EXPECT_EQ(entities.Get<HealthData>(base).startHealth, 500);
        // Compares addresses: the entity must refer to the animation component on this very base
        // object, not to a copy.
        EXPECT_EQ(entities.Get<AnimationMonoData>(base).anim.Get(), baseObject.GetComponent<PlayerBaseAnimation>());
        const MonoBridgeData& bridge = entities.Get<MonoBridgeData>(base);
        // Derived from the row's JSON text, so the expected flag cannot drift from the template
        // that was written.
        const bool withBar = std::string(row.healthBar) != "null";
        EXPECT_EQ(bridge.hasBar, withBar) << "hasBar tells whether a bar is set";
        EXPECT_EQ(bridge.healthBar.Get(),
                  withBar ? baseObject.transform().Find("Bar")->gameObject().GetComponent<RecordingBar>() : nullptr);
        EXPECT_FALSE(bridge.hasWeapon);
        EXPECT_EQ(bridge.weapon.Get(), nullptr);
        EXPECT_EQ(entities.Get<MonoData>(base).damageGiven, 0);
        EXPECT_FALSE(entities.Has<AimData>(base)) << "the animation bridge never drives the base";
        EXPECT_FALSE(entities.Has<MovementData>(base));
        // Without a bar the journal must stay empty. With one it holds a single entry carrying the
        // authored 500.
        EXPECT_EQ(BarJournal(), withBar ? std::vector<std::string>{"Bar 500"} : std::vector<std::string>{});

        // Asks for the existing system without creating one, so null would mean that the
        // registration above failed.
        const auto* soldiers = scene.game.world().GetExistingSystem<SoldierSystem>();
        ASSERT_NE(soldiers, nullptr);
        // The points are optional until a base supplies them, so presence is checked before the
        // optional is dereferenced, and the size before it is indexed.
        ASSERT_TRUE(soldiers->soldierPoints.has_value());
        ASSERT_EQ(soldiers->soldierPoints->size(), 2u);
        // World positions again, through two parents: 10 + 4 + 1 = 15 on x for the first post, and
        // 0 + 2 - 3 = -1 on z for the second. The list keeps the authored order.
        EXPECT_EQ((*soldiers->soldierPoints)[0].pos, glm::vec3(15.0f, 0.0f, 2.0f));
        EXPECT_EQ((*soldiers->soldierPoints)[1].pos, glm::vec3(14.0f, 0.0f, -1.0f));
        EXPECT_FALSE((*soldiers->soldierPoints)[0].occupied || (*soldiers->soldierPoints)[1].occupied);
    }
}

// ---- bridge, weapons and plain conversions ----

TEST(MonoBridgeConversion, SaysWhichSceneObjectsAreSetAndAddsEffectsOnlyWithAController)
{
    // Holds a fragment of the authoring block and the flags that should follow from it.
    struct Row
    {
        const char* name;
        // Pasted after the component's type and a comma, so it must contain at least one field to
        // leave valid JSON.
        const char* fields;
        bool bar, weapon, effects;
    };
    // The last row leaves out anim, weapon and bar together, which shows that effects depend on
    // their own reference alone.
    for (const Row& row :
         {Row{"everything set", R"("anim": "#", "weapon": "#", "healthBar": "#Bar", "_effectsController": "#")", true,
              true, true},
          Row{"nothing set", R"("anim": "#")", false, false, false},
          Row{"effects only", R"("_effectsController": "#")", false, false, true}})
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        // The weapon model, effects controller and bar exist in each row; just the references to
        // them vary. A conversion that searched the object for components, instead of reading its
        // fields, would fail the rows that leave them unset.
        content.Write("templates/character.json", std::string(R"({"name": "Character", "components": [
            {"type": "TestAnimation"}, {"type": "TestWeaponModel"}, {"type": "EffectsController"},
            {"type": "MonoBridgeDataAuthoring", )") + row.fields +
                                                      R"(}],
            "children": [{"name": "Bar", "components": [{"type": "RecordingBar"}]}]})");
        ConversionScene scene(content);
        EntityManager& entities = scene.game.entities();

        const Entity character = scene.Convert("character");

        const MonoBridgeData& bridge = entities.Get<MonoBridgeData>(character);
        EXPECT_EQ(bridge.hasBar, row.bar);
        EXPECT_EQ(bridge.hasWeapon, row.weapon);
        // Expected in all rows, including "effects only", where no anim was authored.
        EXPECT_TRUE(entities.Has<AnimationMonoData>(character));
        EXPECT_EQ(entities.Has<Enemies::Components::EffectsMonoBridge>(character), row.effects);
        // Fatal, unlike the check above it, because the data is read next when effects are
        // expected.
        ASSERT_EQ(entities.Has<Enemies::Components::EffectsData>(character), row.effects);
        if (row.effects)
        {
            const auto& effects = entities.Get<Enemies::Components::EffectsData>(character);
            EXPECT_EQ(effects.electroTimer, 0.0f);
            EXPECT_FALSE(effects.isElectroActive()) << "a new character is not stunned";
        }
        EXPECT_TRUE(BarJournal().empty()) << "the bridge does not initialise the bar";
    }
}

// Covers the link from a weapon to its character, for the converted template and for an entity
// copied from it.
TEST(CharacterWeaponConversion, NamesTheParentCharacterAndHoldsNothing)
{
    TestContent content;
    // Neither hand authors a field, so the weapon values checked below are the conversion's
    // defaults: not a right-hand weapon, and no type selected.
    content.Write("templates/hero.json", R"({"name": "Hero", "components": [{"type": "DamageDataAuthoring"}],
        "children": [{"name": "LeftHand", "components": [{"type": "CharacterWeaponAuthoring"}]},
                     {"name": "RightHand", "components": [{"type": "CharacterWeaponAuthoring"}]}]})");
    ConversionScene scene(content);
    EntityManager& entities = scene.game.entities();

    const Entity hero = scene.Convert("hero");
    // The copy brings its own child entities. Their aimDataEntity has to be redirected from the
    // template to the copy, or a spawned hero's weapons would follow the template's aim.
    const Entity copy = entities.Instantiate(hero);

    for (const Entity character : {hero, copy})
    {
        for (const Engine::LinkedEntityGroup& member : entities.GetBuffer<Engine::LinkedEntityGroup>(character))
        {
            // The group lists the character itself beside its children. It has no CharacterWeapon,
            // so it is passed over.
            if (member.Value == character)
            {
                continue;
            }
            SCOPED_TRACE(entities.Describe(member.Value));
            const auto& weapon = entities.Get<Characters::CharacterWeapon>(member.Value);
            EXPECT_EQ(weapon.aimDataEntity, character) << "a copy's weapon names the copy";
            EXPECT_FALSE(weapon.right);
            EXPECT_EQ(weapon.selected, CharacterWeaponType::none);
        }
    }
}

// One row for each simple authoring class. A new class needs a row with its JSON block and a
// check, and perhaps extra assets in the loop below.
TEST(PlainConversion, EachClassAddsItsComponentWithTheAuthoredValues)
{
    struct Row
    {
        const char* name;
        const char* block;
        // Runs after conversion, with the entity made from the block, so each row can look at a
        // different component type.
        std::function<void(EntityManager&, Entity)> check;
    };
    // Authored numbers are repeated as literals in the checks. Rows for tag classes have no values
    // and test presence alone.
    const std::vector<Row> rows{
        {"coin", R"({"type": "CollectiblesDataAuthoring", "_takeDistance": 1.5, "_moveSpeed": 10})",
         [](EntityManager& entities, Entity entity)
         {
             const CollectiblesData& coin = entities.Get<CollectiblesData>(entity);
             EXPECT_EQ(coin.takeDistance, 1.5f);
             EXPECT_EQ(coin.moveSpeed, 10.0f);
             // State and shop position are not authored, so these two lines fix the defaults of a
             // fresh coin.
             EXPECT_EQ(coin.state, CollectibleState::notCollected);
             EXPECT_EQ(coin.shopPos, glm::vec3(0.0f));
         }},
        {"damage", R"({"type": "DamageDataAuthoring", "damage": 12})",
         [](EntityManager& entities, Entity entity) { EXPECT_EQ(entities.Get<DamageData>(entity).damage, 12); }},
        {"life time", R"({"type": "LifeTimeDataAuthoring", "lifeTime": 2.5})",
         [](EntityManager& entities, Entity entity) { EXPECT_EQ(entities.Get<LifeTimeData>(entity).lifeTime, 2.5f); }},
        {"ignore damage", R"({"type": "IgnoreDamageAuthoring", "ignore": false, "ignoreFromBonus": true})",
         [](EntityManager& entities, Entity entity)
         {
             // The two flags are authored with opposite values, so a conversion that swapped them
             // would fail.
             EXPECT_FALSE(entities.Get<IgnoreDamage>(entity).ignore);
             EXPECT_TRUE(entities.Get<IgnoreDamage>(entity).ignoreFromBonus);
         }},
        {"stop and shoot", R"({"type": "StopAndShootTagAuthoring"})",
         [](EntityManager& entities, Entity entity) { EXPECT_TRUE(entities.Has<Tags::StopAndShootTag>(entity)); }},
        {"robo arm target", R"({"type": "TargetForRoboArmAuthoring"})",
         [](EntityManager& entities, Entity entity) { EXPECT_TRUE(entities.Has<Tags::TargetForRoboArm>(entity)); }},
        {"copy transform", R"({"type": "CopyTransformFromGOAuthoring"})",
         [](EntityManager& entities, Entity entity)
         { EXPECT_TRUE(entities.Has<SharedECS::Tags::CopyTransformFromGO>(entity)); }},
        {"survives zero health", R"({"type": "DontDestroyOnZeroHealthTagAuthoring"})",
         [](EntityManager& entities, Entity entity)
         { EXPECT_TRUE(entities.Has<SharedECS::Tags::DontDestroyOnZeroHealthTag>(entity)); }},
        {"looks along velocity", R"({"type": "LookAtVelocityTagAuthoring"})",
         [](EntityManager& entities, Entity entity)
         { EXPECT_TRUE(entities.Has<SharedECS::Tags::LookAtVelocityTag>(entity)); }},
        {"obstacle", R"({"type": "ObstacleTagAuthoring"})",
         [](EntityManager& entities, Entity entity)
         { EXPECT_TRUE(entities.Has<SharedECS::Tags::ObstacleTag>(entity)); }},
        {"shoots in trigger", R"({"type": "ShootInTriggerTagAuthoring"})",
         [](EntityManager& entities, Entity entity) { EXPECT_TRUE(entities.Has<Tags::ShootInTriggerTag>(entity)); }},
        {"vertical rotation frozen", R"({"type": "FreezeVerticalRotationAuthoring"})",
         [](EntityManager& entities, Entity entity)
         { EXPECT_TRUE(entities.Has<SharedECS::Tags::FreezeVerticalRotation>(entity)); }},
        {"ignores the hero's bullets", R"({"type": "IgnoreDamageFromPlayerAuthoring"})",
         [](EntityManager& entities, Entity entity)
         { EXPECT_TRUE(entities.Has<SharedECS::Tags::IgnoreDamageFromPlayer>(entity)); }},
        {"shooter", R"({"type": "ShooterEnemyAuthoring", "_settings": "asset:shooter"})",
         [](EntityManager& entities, Entity entity)
         {
             // These numbers come from assets/shooter.json, written in the loop below. The three
             // radii 11, 6 and 8 differ, so crossed fields are noticed.
             const auto& shooter = entities.Get<Enemies::Components::ShooterEnemyData>(entity);
             EXPECT_EQ(shooter.fenceShootRadius, 11.0f);
             EXPECT_EQ(shooter.targetingRadius, 6.0f);
             EXPECT_EQ(shooter.shootRadius, 8.0f);
             EXPECT_EQ(shooter.shootAngle, 30.0f);
             // A fatal failure here leaves this lambda only. The loop still goes on to its check
             // for logged errors.
             ASSERT_TRUE(entities.Has<BulletData>(shooter.bullet)) << "the bullet template is converted";
             EXPECT_EQ(entities.Get<BulletData>(shooter.bullet).speed, 9.0f);
         }},
        {"larva", R"({"type": "LarvaeBabySpawnAuthoring", "_settings": "asset:larva"})",
         [](EntityManager& entities, Entity entity)
         {
             const auto& spawn = entities.Get<Enemies::Specials::Larvae::LarvaeBabySpawnData>(entity);
             EXPECT_EQ(spawn.spawnAmount, 4);
             EXPECT_EQ(spawn.distance, 7.0f);
             EXPECT_EQ(spawn.radius, 1.5f);
             EXPECT_EQ(spawn.spawnRate, 3.0f);
             // The larva keeps a reference to the template by path, whereas the shooter above
             // holds an entity that was already converted.
             EXPECT_EQ(spawn.prefab.Path(), "bolt");
             EXPECT_EQ(spawn.timer, 0.0f) << "the first brood may hatch at once";
         }},
        {"damage stage", R"({"type": "DisableObjectsOnHP", "_objects": ["#"], "_hp": 20})",
         [](EntityManager& entities, Entity entity)
         {
             const auto& stage = entities.Get<Enemies::Components::DisableObjectsOnHPData>(entity);
             // The single "#" refers to the object itself, so one entry is expected in the list.
             EXPECT_EQ(stage.objects.size(), 1u);
             EXPECT_EQ(stage.hp, 20);
             EXPECT_FALSE(stage.activated);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        // Wraps the row's block as the sole component of a Thing, so what the check finds on the
        // entity comes from that class.
        content.Write("templates/thing.json", std::string(R"({"name": "Thing", "components": [)") + row.block + "]}");
        // Tables that both settings assets below include, with one entry each, enough for a
        // level-0 lookup.
        const std::string character = R"("_health": [1], "_aimDistance": [1], "_longAimDistance": [1])";
        // Written for each row although just the shooter and larva rows refer to them. They must
        // be in place before the scene is built and "thing" is converted.
        content.WriteAll({
            {"templates/bolt.json", R"({"name": "Bolt", "components": [
                {"type": "NonWeaponBullet", "_fromEnemy": true, "_speed": 9, "_damage": 3}]})"},
            {"assets/shooter.json", "{\"type\": \"ShooterEnemySettingsSO\", " + character +
                                        R"(, "shootAngle": 30, "shootRadius": 8, "fenceShootRadius": 11,
                "targetingRadius": 6, "bullet": "template:bolt"})"},
            {"assets/larva.json", "{\"type\": \"LarvaeSettingsSO\", " + character +
                                      R"(, "babyAmount": 4, "spawnDistance": 7, "spawnRadius": 1.5,
                "spawnRate": 3, "prefab": "template:bolt"})"},
        });
        ConversionScene scene(content);

        const Entity thing = scene.Convert("thing");

        ASSERT_TRUE(scene.game.entities().Exists(thing));
        row.check(scene.game.entities(), thing);
        // Catches conversions that yield the right component but log a problem on the way. The
        // call to front() is safe on an empty list because GoogleTest evaluates the streamed
        // message only when the check fails.
        EXPECT_TRUE(scene.game.errors().empty()) << scene.game.errors().front();
    }
}

} // namespace
