/*
 * Converts templates and scene objects into entities, then checks the entities, what remains of
 * the objects and the errors logged. Authoring behaviours defined here add components through
 * Convert, and OnContent registers them with a harness. Template tests call GetConverted, which
 * returns an entity template that a command buffer can copy; scene tests let a ConvertToEntity
 * component convert its hierarchy when the objects wake. The awake counter, the Singleton pointer
 * and the journal are static and record waking and converting across objects, so the counter and
 * the journal are reset by the tests that read them.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/conversion/CopyTransformToGameObject.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/conversion/SceneTransform.h"
#include "engine/ecs/EntityCommandBuffer.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/Transforms.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

// ---- components the test authoring classes add ----

struct Damage
{
    int value = 0;
};

// Refers to an entity inside the same hierarchy. VisitEntities hands over the member itself, not a
// copy, so a visitor can overwrite it in place; that lets a copied group's target move from the
// template's Head to the copy's own.
struct AimAt
{
    Entity target;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(target);
    }
};

// The same hook as in AimAt with the opposite outcome: bullet names an entity outside the copied
// group, so it keeps its value when the group is copied.
struct Shooter
{
    Entity bullet;

    template <class F>
    void VisitEntities(F&& visit)
    {
        visit(bullet);
    }
};

// ---- authoring classes ----

class DamageAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    int damage = 0;
    OUTPOST_FIELDS(DamageAuthoring, OUTPOST_FIELD(damage));

    void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem&) override
    {
        // Two of these on one object add Damage to the same entity twice; the later Add sets the
        // value, so 1 followed by 2 ends as 2.
        dstManager.Add(entity, Damage{damage});
    }
};

// In kGrunt the target is a grandchild of the object that carries this component, so Head's entity
// has to be obtainable while the root's components are still being converted.
class AimAtAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    Ref<GameObject> target;
    OUTPOST_FIELDS(AimAtAuthoring, OUTPOST_FIELD(target));

    void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem) override
    {
        dstManager.Add(entity, AimAt{conversionSystem.GetPrimaryEntity(target.Get())});
    }
};

// Asking for the entity of a template converts that template as well, so converting Grunt also
// produces Ball. Asking for the template whose conversion is still under way gives the null
// entity.
class ShooterAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    TemplateRef bullet;
    OUTPOST_FIELDS(ShooterAuthoring, OUTPOST_FIELD(bullet));

    void Convert(Entity entity, EntityManager& dstManager, GameObjectConversionSystem& conversionSystem) override
    {
        dstManager.Add(entity, Shooter{conversionSystem.GetPrimaryEntity(bullet)});
    }
};

// Counts every Awake in the process, to show that template conversion wakes nothing.
class AwakeCounter final : public Behaviour
{
public:
    static inline int awakes = 0;
    OUTPOST_FIELDS(AwakeCounter);

protected:
    void Awake() override { ++awakes; }
};

// Serves as evidence in the journal test: it sits on the child, so a root component that sees
// instance while converting proves that the child woke first.
class Singleton final : public Behaviour
{
public:
    static inline Singleton* instance = nullptr;
    OUTPOST_FIELDS(Singleton);

protected:
    void Awake() override { instance = this; }
    // Clears the pointer so that a later test cannot find one left over from an object that is
    // gone.
    void OnDestroy() override { instance = nullptr; }
};

// Created on first use and kept for the life of the process, so entries of earlier conversions
// stay in it until a test clears it.
std::vector<std::string>& ConvertJournal()
{
    static std::vector<std::string> journal;
    return journal;
}

// Notes each Convert with what it could see of the scene at that moment.
class JournalAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    std::string tag;
    OUTPOST_FIELDS(JournalAuthoring, OUTPOST_FIELD(tag));

    void Convert(Entity, EntityManager&, GameObjectConversionSystem&) override
    {
        // Builds entries such as "Root.a awake singleton": object name, tag, this component's own
        // waking state, and a last word if a Singleton has woken. A component converted too early
        // would give "Root.a asleep".
        ConvertJournal().push_back(gameObject().name() + "." + tag + (_awoke ? " awake" : " asleep") +
                                   (Singleton::instance != nullptr ? " singleton" : ""));
    }

protected:
    void Awake() override { _awoke = true; }

private:
    bool _awoke = false;
};

// Raises an exception from Convert. The journal test puts it ahead of other components to show
// that the failure becomes one logged error and the rest still converts.
class ThrowingAuthoring final : public Behaviour, public IConvertGameObjectToEntity
{
public:
    OUTPOST_FIELDS(ThrowingAuthoring);

    void Convert(Entity, EntityManager&, GameObjectConversionSystem&) override
    {
        throw std::runtime_error("no settings asset");
    }
};

GameHarnessOptions OnContent(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.registerComponents = [](ComponentTypeRegistry& registry)
    {
        // Templates name component types as text, and an unregistered name makes the whole
        // template fail to load, so a new authoring class used in JSON needs a line here.
        registry.Register<DamageAuthoring>();
        registry.Register<AimAtAuthoring>();
        registry.Register<ShooterAuthoring>();
        registry.Register<AwakeCounter>();
        registry.Register<Singleton>();
        registry.Register<JournalAuthoring>();
        registry.Register<ThrowingAuthoring>();
    };
    return options;
}

// Tolerates the small remainders that quarter turns leave in float positions, where exact equality
// could fail.
bool Near(glm::vec3 a, glm::vec3 b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

// Returns the members in buffer order, which the tests rely on by index: the root at 0, then its
// descendants depth first, as in Grunt, Body, Head, Hidden. The root must carry a
// LinkedEntityGroup buffer.
std::vector<Entity> Group(EntityManager& entities, Entity root)
{
    std::vector<Entity> members;
    for (const LinkedEntityGroup& member : entities.GetBuffer<LinkedEntityGroup>(root))
    {
        members.push_back(member.Value);
    }
    return members;
}

// Keeps the order of its input, so one comparison checks both which entities are present and how
// they are ordered.
std::vector<std::string> Names(EntityManager& entities, const std::vector<Entity>& members)
{
    std::vector<std::string> names;
    for (Entity member : members)
    {
        names.emplace_back(entities.GetName(member));
    }
    return names;
}

// Gives direct children only: for Grunt these are Body and Hidden, while Head is listed under
// Body.
std::vector<Entity> Children(EntityManager& entities, Entity parent)
{
    std::vector<Entity> children;
    for (const Child& child : entities.GetBuffer<Child>(parent))
    {
        children.push_back(child.Value);
    }
    return children;
}

// Body is turned a quarter to the right, so Head's local +Z half metre points along world +X.
const char* const kGrunt = R"({
    "name": "Grunt",
    "position": [1, 0, 0],
    "components": [
        {"type": "DamageAuthoring", "damage": 7},
        {"type": "AimAtAuthoring", "target": "#Body/Head"},
        {"type": "ShooterAuthoring", "bullet": "template:bullets/ball"},
        {"type": "AwakeCounter"}
    ],
    "children": [
        {"name": "Body", "position": [0, 1, 0], "rotation": [0, 90, 0],
         "children": [{"name": "Head", "position": [0, 0, 0.5], "components": [{"type": "AwakeCounter"}]}]},
        {"name": "Model", "components": [{"type": "StopConvertToEntity"}], "children": [{"name": "Mesh"}]},
        {"name": "Hidden", "active": false}
    ]
})";

// The damage of 2 differs from Grunt's 7, so a value that landed on the wrong entity is noticed.
const char* const kBall = R"({"name": "Ball", "components": [{"type": "DamageAuthoring", "damage": 2}]})";

TEST(TemplateConversion, MakesAnEntityTemplateWithTheHierarchyAndWakesNothing)
{
    TestContent content;
    content.WriteAll({{"templates/enemies/grunt.json", kGrunt}, {"templates/bullets/ball.json", kBall}});
    GameHarness game(OnContent(content));
    EntityManager& entities = game.entities();
    // The counter is static and outlasts a test, so it is zeroed right before the conversion it
    // has to watch.
    AwakeCounter::awakes = 0;

    const Entity grunt = game.conversion().GetConverted(TemplateRef("enemies/grunt"));

    ASSERT_TRUE(entities.Exists(grunt));
    const std::vector<Entity> group = Group(entities, grunt);
    // Stops the test on a mismatch because the indexes below depend on this order. Hidden is
    // inactive but still converted, whereas StopConvertToEntity drops its object together with the
    // child below it.
    ASSERT_EQ(Names(entities, group), (std::vector<std::string>{"Grunt", "Body", "Head", "Hidden"}))
        << "StopConvertToEntity keeps Model and Mesh out";
    const Entity body = group[1];
    const Entity head = group[2];
    const Entity hidden = group[3];
    for (Entity member : group)
    {
        // Each member needs the mark, not just the root: it is what keeps a template's entities
        // out of the query for live Damage in the next test.
        EXPECT_TRUE(entities.Has<Prefab>(member)) << entities.Describe(member);
    }
    // An inactive object turns into an entity with Disabled rather than being left out.
    EXPECT_TRUE(entities.Has<Disabled>(hidden));
    EXPECT_FALSE(entities.Has<Disabled>(head));

    // Hierarchy and poses, as the TransformSystem reads them.
    EXPECT_FALSE(entities.Has<Parent>(grunt));
    EXPECT_EQ(entities.Get<Parent>(body).Value, grunt);
    EXPECT_EQ(entities.Get<Parent>(head).Value, body);
    EXPECT_EQ(Children(entities, grunt), (std::vector<Entity>{body, hidden}));
    EXPECT_TRUE(Near(entities.Get<Translation>(grunt).Value, {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(Near(entities.Get<Translation>(body).Value, {0.0f, 1.0f, 0.0f})) << "a child's pose is local";
    // No frame has run yet, so the conversion itself must have filled in LocalToWorld. Grunt's (1,
    // 0, 0) plus Body's (0, 1, 0) plus Head's half metre, turned from Z to X, gives (1.5, 1, 0).
    EXPECT_TRUE(Near(entities.Get<LocalToWorld>(head).Position(), {1.5f, 1.0f, 0.0f}));

    // What the authoring classes added.
    EXPECT_EQ(entities.Get<Damage>(grunt).value, 7);
    EXPECT_EQ(entities.Get<AimAt>(grunt).target, head);
    const Entity ball = entities.Get<Shooter>(grunt).bullet;
    ASSERT_TRUE(entities.Exists(ball));
    EXPECT_TRUE(entities.Has<Prefab>(ball));
    EXPECT_EQ(entities.GetName(ball), "Ball");
    EXPECT_EQ(entities.Get<Damage>(ball).value, 2);

    // Nothing woke, nothing is left of the temporary objects, and each template converts once.
    EXPECT_EQ(AwakeCounter::awakes, 0);
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
    // Taken before the repeated requests below, so that a second conversion would show as a higher
    // count. The 5 are the four members of Grunt's group and Ball.
    const int32_t count = entities.Count();
    EXPECT_EQ(count, 5);
    EXPECT_EQ(game.conversion().GetConverted(TemplateRef("enemies/grunt")), grunt);
    EXPECT_EQ(game.conversion().GetConverted(TemplateRef("bullets/ball")), ball);
    EXPECT_EQ(entities.Count(), count);
    // An empty reference is answered with the null entity and is no error, as the check of the log
    // below confirms.
    EXPECT_EQ(game.conversion().GetConverted(TemplateRef()), Entity::Null);
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

TEST(TemplateConversion, ACommandBufferCopyGetsItsOwnGroupWithReferencesRemapped)
{
    TestContent content;
    content.WriteAll({{"templates/enemies/grunt.json", kGrunt}, {"templates/bullets/ball.json", kBall}});
    GameHarness game(OnContent(content));
    EntityManager& entities = game.entities();
    const Entity grunt = game.conversion().GetConverted(TemplateRef("enemies/grunt"));
    // Collected before the copy is made, so that the copy's members can be compared with them one
    // by one.
    const std::vector<Entity> originals = Group(entities, grunt);
    const Entity ball = entities.Get<Shooter>(grunt).bullet;

    EntityCommandBuffer commands;
    // The returned handle is a placeholder for use within this buffer: Set can address the copy
    // before it exists. The real entity appears at Playback and has to be found by a query
    // afterwards.
    const Entity deferred = commands.Instantiate(grunt);
    commands.Set(deferred, Translation{{10.0f, 0.0f, 0.0f}});
    commands.Playback(entities);

    // The templates Grunt and Ball have Damage too, but as Prefab entities they do not match, so a
    // single result can only be the copy.
    const std::vector<Entity> live = entities.CreateQuery(QueryDesc().All<const Damage>()).ToEntityArray();
    ASSERT_EQ(live.size(), 1u) << "the copy is the only live entity with Damage";
    const Entity copy = live.front();
    const std::vector<Entity> group = Group(entities, copy);
    ASSERT_EQ(Names(entities, group), (std::vector<std::string>{"Grunt", "Body", "Head", "Hidden"}));
    for (size_t i = 0; i < group.size(); ++i)
    {
        EXPECT_NE(group[i], originals[i]) << "member " << i << " is a copy";
        EXPECT_FALSE(entities.Has<Prefab>(group[i])) << "member " << i;
    }
    // Copying removes Prefab but keeps Disabled, so a part that is inactive in the template is
    // inactive in the copy.
    EXPECT_TRUE(entities.Has<Disabled>(group[3]));
    EXPECT_EQ(entities.Get<AimAt>(copy).target, group[2]) << "points at the copy's own Head";
    EXPECT_EQ(entities.Get<Shooter>(copy).bullet, ball) << "a template outside the group is shared";
    EXPECT_EQ(entities.Get<Parent>(group[1]).Value, copy);
    EXPECT_EQ(entities.Get<Parent>(group[2]).Value, group[1]);
    EXPECT_EQ(Children(entities, copy), (std::vector<Entity>{group[1], group[3]}));

    // The Translation set through the buffer reaches the children's LocalToWorld when the systems
    // run, so world positions are read after a frame.
    game.StepFrames(1);

    // The new Translation replaces the template's x = 1 instead of adding to it: 10 + 0.5 = 10.5,
    // where adding would give 11.5.
    EXPECT_TRUE(Near(entities.Get<LocalToWorld>(group[2]).Position(), {10.5f, 1.0f, 0.0f}));
    EXPECT_TRUE(Near(entities.Get<LocalToWorld>(originals[2]).Position(), {1.5f, 1.0f, 0.0f}))
        << "the template itself is untouched";
}

// The entity wanted for bullet is the one still being made. The conversion breaks the circle with
// the null entity, reports it once and still finishes the template.
TEST(TemplateConversion, ATemplateThatNeedsItselfGetsTheNullEntityAndAnError)
{
    TestContent content;
    content.Write("templates/loop.json",
                  R"({"name": "Loop", "components": [{"type": "ShooterAuthoring", "bullet": "template:loop"}]})");
    GameHarness game(OnContent(content));

    const Entity loop = game.conversion().GetConverted(TemplateRef("loop"));

    ASSERT_TRUE(game.entities().Exists(loop));
    EXPECT_EQ(game.entities().Get<Shooter>(loop).bullet, Entity::Null);
    EXPECT_EQ(game.ErrorsContaining("templates/loop.json: the template needs its own entity template"), 1);
}

struct ModeRow
{
    const char* mode;
    // The 3 counts Hero, Arm and Bar.
    size_t objectsAfter;
    bool injected;
};

TEST(SceneConversion, TheModeDecidesWhetherTheObjectsStay)
{
    for (const ModeRow& row : {ModeRow{"ConvertAndDestroy", 0, false}, ModeRow{"ConvertAndInjectGameObject", 3, true}})
    {
        SCOPED_TRACE(row.mode);
        TestContent content;
        // The mode is spliced in between two raw strings, so the test also covers reading this
        // enumeration by name from JSON.
        content.Write("templates/heroes/hero.json", std::string(R"({
            "name": "Hero", "position": [2, 0, 0], "rotation": [0, 90, 0],
            "components": [
                {"type": "ConvertToEntity", "conversionMode": ")") +
                                                        row.mode + R"("},
                {"type": "DamageAuthoring", "damage": 3}
            ],
            "children": [
                {"name": "Arm", "position": [0, 0, 1]},
                {"name": "Bar", "components": [{"type": "StopConvertToEntity"}]}
            ]
        })");
        GameHarness game(OnContent(content));
        EntityManager& entities = game.entities();

        // The conversion runs while Instantiate wakes the copy. With ConvertAndDestroy the object
        // is gone before the call returns, so a null is the expected answer here and not a failed
        // load.
        GameObject* hero = Instantiate(TemplateRef("heroes/hero"));

        EXPECT_EQ(hero != nullptr, row.injected) << "Instantiate answers for what is left after waking";
        // StopConvertToEntity keeps Bar from becoming an entity but does not save its object: with
        // ConvertAndDestroy it goes along with Hero.
        EXPECT_EQ(SceneManager::activeScene().objectCount(), row.objectsAfter);
        const std::vector<Entity> converted = entities.CreateQuery(QueryDesc().All<const Damage>()).ToEntityArray();
        ASSERT_EQ(converted.size(), 1u);
        const Entity root = converted.front();
        const std::vector<Entity> group = Group(entities, root);
        ASSERT_EQ(Names(entities, group), (std::vector<std::string>{"Hero", "Arm"}));
        EXPECT_FALSE(entities.Has<Prefab>(root));
        EXPECT_EQ(entities.Get<Damage>(root).value, 3);
        // Hero's quarter turn sends Arm's local (0, 0, 1) to (1, 0, 0); added to Hero's (2, 0, 0)
        // this gives (3, 0, 0).
        EXPECT_TRUE(Near(entities.Get<LocalToWorld>(group[1]).Position(), {3.0f, 0.0f, 0.0f}));
        EXPECT_EQ(entities.Has<SceneTransform>(root), row.injected);
        // hero is null in the other mode, so whatever dereferences it has to stay inside this
        // branch.
        if (row.injected)
        {
            EXPECT_EQ(entities.Get<SceneTransform>(root).Value.Get(), &hero->transform());
            EXPECT_EQ(entities.Get<SceneTransform>(group[1]).Value.Get(), hero->transform().Find("Arm"));
            EXPECT_EQ(hero->GetComponent<ConvertToEntity>()->entity(), root);
        }

        // The position is checked on both sides of a frame: first as the conversion wrote it, then
        // as the systems computed it. A difference would make converted objects jump on their
        // first frame.
        game.StepFrames(1);

        EXPECT_TRUE(Near(entities.Get<LocalToWorld>(group[1]).Position(), {3.0f, 0.0f, 0.0f}))
            << "the TransformSystem agrees with the converted poses";
    }
}

// ConvertToEntity sits between two journal components, so converting right at its own Awake would
// be caught: Root.b and Child.c would then read "asleep".
TEST(SceneConversion, ConvertsOnceItsHierarchyWokeInHierarchyThenComponentOrder)
{
    TestContent content;
    GameHarness game(OnContent(content));
    ConvertJournal().clear();

    game.BuildScene(
        [](Scene& scene)
        {
            // Fields are set and the child is added after AddComponent has returned, so the test
            // relies on BuildScene waking the objects only after the lambda has finished.
            GameObject* root = scene.CreateGameObject("Root");
            root->AddComponent<JournalAuthoring>()->tag = "a";
            root->AddComponent<ConvertToEntity>()->conversionMode = ConversionMode::ConvertAndInjectGameObject;
            root->AddComponent<JournalAuthoring>()->tag = "b";
            root->AddComponent<ThrowingAuthoring>();
            root->AddComponent<DamageAuthoring>()->damage = 1;
            root->AddComponent<DamageAuthoring>()->damage = 2;
            GameObject* child = scene.CreateGameObject("Child", &root->transform());
            child->AddComponent<JournalAuthoring>()->tag = "c";
            child->AddComponent<Singleton>();
        });

    // Exactly three entries, so nothing converted twice. The parent comes before its child, and
    // within one object the components follow the order in which they were added.
    EXPECT_EQ(ConvertJournal(), (std::vector<std::string>{"Root.a awake singleton", "Root.b awake singleton",
                                                          "Child.c awake singleton"}));
    // The logged text joins the component type, the object's name and the exception's own message.
    EXPECT_EQ(game.ErrorsContaining("ThrowingAuthoring.Convert on object \"Root\" failed: no settings asset"), 1);
    const std::vector<Entity> converted = game.entities().CreateQuery(QueryDesc().All<const Damage>()).ToEntityArray();
    // Damage is added by components that come after the throwing one, so finding it shows that the
    // conversion went on.
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(game.entities().Get<Damage>(converted.front()).value, 2) << "adding a component again sets its value";
}

// Both objects ask to be converted. Had the inner request run by itself, Child would have ended up
// without a Parent, or as an extra entity beyond the two expected.
TEST(SceneConversion, ANestedConvertToEntityIsCoveredByTheEnclosingOne)
{
    TestContent content;
    GameHarness game(OnContent(content));

    game.BuildScene(
        [](Scene& scene)
        {
            GameObject* root = scene.CreateGameObject("Root");
            root->AddComponent<ConvertToEntity>();
            GameObject* child = scene.CreateGameObject("Child", &root->transform());
            child->AddComponent<ConvertToEntity>();
            child->AddComponent<DamageAuthoring>()->damage = 4;
        });

    const std::vector<Entity> converted = game.entities().CreateQuery(QueryDesc().All<const Damage>()).ToEntityArray();
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(game.entities().GetName(converted.front()), "Child");
    EXPECT_TRUE(game.entities().Has<Parent>(converted.front())) << "converted as the root's child";
    EXPECT_EQ(game.entities().Count(), 2);
    // Neither component sets a mode, so this also shows that destroying the objects is the
    // default.
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
}

TEST(SceneConversion, WithoutADefaultWorldTheObjectsStayAndTheErrorSaysSo)
{
    TestContent content;
    GameHarness game(OnContent(content));
    // Placed after the harness is built and before the scene wakes, because the world is needed at
    // the moment of conversion. The harness's own entities stay reachable through game.entities(),
    // which is how the test can see that nothing was created.
    ConversionWorld::SetDefault(nullptr);

    game.BuildScene([](Scene& scene) { scene.CreateGameObject("Root")->AddComponent<ConvertToEntity>(); });

    EXPECT_EQ(game.ErrorsContaining("ConvertToEntity on \"Root\": there is no entity world to convert into"), 1);
    // The object stays although the default mode would destroy it; with no entity to take its
    // place, destroying it would lose it altogether.
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 1u);
    EXPECT_EQ(game.entities().Count(), 0);
}

} // namespace

// Tests the way back, from entity to object. It stands outside the unnamed namespace but can still
// use Near, Group and OnContent, whose names stay visible to the end of the source file.
TEST(SceneConversion, AnInjectedRootsObjectFollowsItsEntityAfterTheFrame)
{
    TestContent content;
    content.Write("templates/heroes/hero.json", R"({
        "name": "Hero",
        "components": [{"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
        "children": [{"name": "Arm", "position": [0, 0, 1]}]
    })");
    GameHarness game(OnContent(content));
    // Copying poses back to objects is the work of a system, which this test adds to the
    // presentation group itself.
    game.world().PresentationGroup().Add<CopyTransformToGameObjectSystem>();
    EntityManager& entities = game.entities();
    GameObject* hero = Instantiate(TemplateRef("heroes/hero"));
    ASSERT_NE(hero, nullptr);
    const Entity root = hero->GetComponent<ConvertToEntity>()->entity();
    const Entity arm = Group(entities, root)[1];
    EXPECT_TRUE(entities.Has<CopyTransformToGameObject>(root));
    EXPECT_FALSE(entities.Has<CopyTransformToGameObject>(arm)) << "children follow their parent in the scene";

    // Moves the entity and leaves the object alone, so a changed object pose can have come only
    // from the copying system.
    entities.Set(root, Translation{glm::vec3(5.0f, 0.0f, 0.0f)});
    entities.Set(root, Rotation{glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f))});
    game.StepFrames(1);

    EXPECT_TRUE(Near(hero->transform().position(), {5.0f, 0.0f, 0.0f}));
    // Arm's object is moved by its scene parent, not by a copy of its own: (5, 0, 0) plus its
    // local (0, 0, 1), turned to (1, 0, 0), gives (6, 0, 0).
    EXPECT_TRUE(Near(hero->transform().Find("Arm")->position(), {6.0f, 0.0f, 0.0f}));

    // The entity keeps a SceneTransform that pointed at this object, which is the case the next
    // frames have to survive; hero must not be used from here on.
    Destroy(hero);
    game.StepFrames(2); // the entity outlives its object for now: nothing is copied and nothing breaks
    EXPECT_TRUE(entities.Exists(root));
}
