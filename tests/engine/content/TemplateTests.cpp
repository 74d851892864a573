/*
 * Writes small JSON templates, scenes and assets into a test content folder, loads them through a
 * game harness, and checks both the objects that get built and the error texts for input that is
 * refused. Three small behaviours carry the fields under test: a range-checked number, references
 * within the document, and references to other content. Files are written before a harness is
 * built on the folder's path; a template is then checked by the template library and copied into
 * the active scene by Instantiate. Each test makes its own folder and harness, while the active
 * scene is reached through the static SceneManager.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/anim/AnimationClip.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/HierarchyBuilder.h"
#include "engine/content/Instantiate.h"
#include "engine/content/StagingArea.h"
#include "engine/content/TemplateLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <map>
#include <string>
#include <vector>

namespace
{

using Engine::GameObject;
using Engine::Ref;
using Engine::TemplateRef;
using Engine::Transform;

// The range-checked component: Above(0) accepts 1 and up, so the 0 and -20 used further down are
// refused. It also notes whether it woke, which tells active objects from inactive ones.
class Health final : public Engine::Behaviour
{
public:
    // The default satisfies the field's own rule, so a block without the key, like the one on
    // Hidden, still loads. The 5 in kBar differs from it, which proves that the value was read.
    int _health = 1;
    bool awoken = false;

    OUTPOST_FIELDS(Health, OUTPOST_FIELD(_health, Engine::Above(0)));

protected:
    void Awake() override { awoken = true; }
};

// Covers references within a document: to a Transform, to another component, to a whole object,
// and a list. A path such as "#Canvas/Fill" starts at the template's root, and the field's type
// decides what is taken from the object found there: "#Canvas" gives the GameObject in canvas but
// the Transform in marks.
class HealthBar final : public Engine::Behaviour
{
public:
    Ref<Transform> fill;
    Ref<Health> owner;
    Ref<GameObject> canvas;
    std::vector<Ref<Transform>> marks;
    bool fillSetAtAwake = false;

    OUTPOST_FIELDS(HealthBar, OUTPOST_FIELD(fill), OUTPOST_FIELD(owner), OUTPOST_FIELD(canvas), OUTPOST_FIELD(marks));

protected:
    // Takes a snapshot at waking time. Looking at fill after Instantiate has returned could not
    // tell a reference set before Awake from one set too late.
    void Awake() override { fillSetAtAwake = static_cast<bool>(fill); }
};

// References that leave the document: effect names another template, clip an asset. kBar leaves
// effect out and loads without an error, so an absent reference is allowed.
class Spawner final : public Engine::Behaviour
{
public:
    TemplateRef effect;
    Engine::AssetRef<Engine::AnimationClip> clip;

    OUTPOST_FIELDS(Spawner, OUTPOST_FIELD(effect), OUTPOST_FIELD(clip));
};

GameHarnessOptions OnContent(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    options.registerComponents = [](Engine::ComponentTypeRegistry& registry)
    {
        // The order of registration shows in a result: the message for an unknown component type
        // ends its list with Health, HealthBar, Spawner, so adding or moving a line here changes
        // that expected text.
        registry.Register<Health>();
        registry.Register<HealthBar>();
        registry.Register<Spawner>();
    };
    return options;
}

// Compares each component with an absolute tolerance. Quarter turns go through float sines and
// cosines and can leave tiny remainders; coordinates here stay around 10, where floats lie about
// 1e-6 apart, well inside the limit.
bool Near(glm::vec3 a, glm::vec3 b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-5f));
}

// HealthBar stands ahead of the Health that owner points to, and its paths lead to children
// declared later, so references can be resolved only once the hierarchy and its components exist.
const char* const kBar = R"({
    "name": "Bar",
    "components": [
        {"type": "HealthBar", "fill": "#Canvas/Fill", "owner": "#", "canvas": "#Canvas", "marks": ["#Canvas/Fill", "#Canvas"]},
        {"type": "Health", "_health": 5},
        {"type": "Spawner", "clip": "asset:clips/walk"}
    ],
    "children": [
        {"name": "Canvas", "children": [{"name": "Fill", "position": [1, 2, 3], "rotation": [0, 90, 0]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Health"}]}
    ]
})";

// Makes two copies of one template and runs the same checks on both, which exposes a reference
// that points at the other copy.
TEST(TemplateInstantiate, EachCopyPointsAtItsOwnObjects)
{
    TestContent content;
    content.Write("templates/ui/bar.json", kBar);
    content.Write("assets/clips/walk.json", R"({"type": "AnimationClip", "clipName": "walk", "length": 0.8})");
    GameHarness game(OnContent(content));

    // The glm constructor takes w first, so (1, 0, 0, 0) means no rotation, and the forward
    // direction expected below comes from Fill's own rotation alone.
    GameObject* first = Engine::Instantiate(TemplateRef("ui/bar"), {10.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    GameObject* second = Engine::Instantiate(TemplateRef("ui/bar"), {-10.0f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    for (GameObject* copy : {first, second})
    {
        SCOPED_TRACE(copy == first ? "first copy" : "second copy");
        const HealthBar* bar = copy->GetComponent<HealthBar>();
        Transform* canvas = copy->transform().Find("Canvas");
        Transform* fill = copy->transform().Find("Canvas/Fill");
        // Stops the test on a null before the pointers are used. canvas needs no check of its own,
        // because a path that finds Canvas/Fill has passed through Canvas.
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(bar->fill.Get(), fill);
        EXPECT_EQ(bar->owner.Get(), copy->GetComponent<Health>()) << "\"#\" is the root; the later block is found";
        EXPECT_EQ(bar->canvas.Get(), &canvas->gameObject());
        ASSERT_EQ(bar->marks.size(), 2u);
        EXPECT_EQ(bar->marks[0].Get(), fill);
        EXPECT_EQ(bar->marks[1].Get(), canvas);
        EXPECT_TRUE(bar->fillSetAtAwake) << "fields are read before the copy wakes";
        EXPECT_EQ(copy->GetComponent<Health>()->_health, 5);
        ASSERT_TRUE(copy->GetComponent<Spawner>()->clip);
        EXPECT_FLOAT_EQ(copy->GetComponent<Spawner>()->clip->length, 0.8f) << "assets come through the database";
        EXPECT_TRUE(copy->GetComponent<Health>()->awoken);
        EXPECT_FALSE(copy->transform().Find("Hidden")->gameObject().GetComponent<Health>()->awoken)
            << "an inactive object does not wake";
        // Canvas has no pose of its own and the copies are not turned, so offsets simply add up:
        // the first copy, at x = 10, has its Fill at (11, 2, 3).
        EXPECT_TRUE(Near(fill->position(), copy->transform().position() + glm::vec3(1.0f, 2.0f, 3.0f)));
        EXPECT_TRUE(Near(fill->forward(), {1.0f, 0.0f, 0.0f})) << "rotation [0, 90, 0] turns +Z to +X";
    }
    EXPECT_NE(first->GetComponent<HealthBar>()->fill.Get(), second->GetComponent<HealthBar>()->fill.Get());
    EXPECT_TRUE(Near(first->transform().position(), {10.0f, 0.0f, 0.0f}));
    // Counts roots, not objects: Canvas, Fill and Hidden sit below a copy, so two copies give 2.
    EXPECT_EQ(Engine::SceneManager::activeScene().rootObjects().size(), 2u);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();

    // The validation build left nothing behind: the staging scene holds only the probe's own holder.
    Engine::StagingArea probe;
    EXPECT_EQ(probe.scene().objectCount(), 1u);
}

// Uses the overload that takes a parent and no pose. kBar gives its root no position, so the copy
// sits exactly on the holder.
TEST(TemplateInstantiate, UnderAParentKeepsTheTemplatePoseRelativeToIt)
{
    TestContent content;
    content.Write("templates/ui/bar.json", kBar);
    content.Write("assets/clips/walk.json", R"({"type": "AnimationClip", "clipName": "walk", "length": 0.8})");
    GameHarness game(OnContent(content));
    GameObject* holder = Engine::SceneManager::activeScene().CreateGameObject("Holder");
    holder->transform().SetPosition({0.0f, 5.0f, 0.0f});

    GameObject* bar = Engine::Instantiate(TemplateRef("ui/bar"), &holder->transform());

    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->transform().parent(), &holder->transform());
    // The holder's y = 5 plus Fill's (1, 2, 3) gives (1, 7, 3); a copy that ignored its parent
    // would show y = 2.
    EXPECT_TRUE(Near(bar->transform().Find("Canvas/Fill")->position(), {1.0f, 7.0f, 3.0f}));
}

// One case of refused content. The template loaded is enemies/zombie in each row; any further file
// is there for it to refer to.
struct BadContentRow
{
    const char* name;
    // Path below the content folder, mapped to the text of that file.
    std::map<std::string, std::string> files;
    std::vector<std::string> expected; // each the start of one reported error
};

// A root "Zombie" with `depth` - 1 generations of children below it, each named "L<generation>".
std::string NestedObjects(int depth)
{
    // The first loop opens an array and an object per generation and the second closes them, so
    // both must run equally often. A depth of 2 gives {"name": "Zombie", "children": [{"name":
    // "L1"}]}; a depth of 1 runs neither loop and gives the bare root.
    std::string text = "{\"name\": \"Zombie\"";
    for (int i = 1; i < depth; ++i)
    {
        text += ", \"children\": [{\"name\": \"L" + std::to_string(i) + "\"";
    }
    for (int i = 1; i < depth; ++i)
    {
        text += "}]";
    }
    return text + "}";
}

// "/L1/L2/.../L<generations>".
std::string NestedPath(int generations)
{
    // Zero generations give an empty string, so the result can be appended straight to the root's
    // name, as in "Zombie" followed by "/L1/L2".
    std::string path;
    for (int i = 1; i <= generations; ++i)
    {
        path += "/L" + std::to_string(i);
    }
    return path;
}

// A message narrows down from file to object path, component and field as far as the fault allows;
// broken JSON or an array as root can name the file alone.
TEST(TemplateLoading, RefusesBadContentNamingFileObjectComponentAndField)
{
    const std::string file = "templates/enemies/zombie.json: ";
    const std::string zombie = "templates/enemies/zombie.json";
    // Two rows rest on arithmetic. The text before the brackets takes 31 bytes and its brace is
    // nesting level 1, so the 128th '[' is level 129, at byte 31 + 127 = 158. For the depth limit
    // of 32, NestedObjects makes 35 objects in 34 arrays, 69 JSON levels, which the parser's limit
    // of 128 lets through to the hierarchy check; L31 is the 32nd object and the last one allowed.
    const std::vector<BadContentRow> rows{
        {"unknown component type",
         {{zombie, R"({"name": "Zombie", "children": [{"name": "Body", "components": [{"type": "Healht"}]}]})"}},
         {file +
          "object \"Zombie/Body\": field \"components[0].type\": expected a registered component type "
          "(ConvertToEntity, StopConvertToEntity, Animator, AnimationPlayer, ProceduralPose, PhysicsShapeAuthoring, "
          "PhysicsBodyAuthoring, TemplateInstance, Camera, FollowCamera, MeshRenderer, ParticleSystem, WorldText, "
          "Canvas, RectTransform, Image, Text, Button, ScrollSnap, EventSystem, CanvasGroup, ShortSideScaler, "
          "ScenePhysics, Rigidbody, "
          "SphereCollider, BoxCollider, CapsuleCollider, NavMeshSurface, NavMeshAgent, Health, HealthBar, Spawner), "
          "got \"Healht\""}},
        {"unknown field key",
         {{zombie,
           R"({"name": "Zombie", "children": [{"name": "Body", "components": [{"type": "Health", "health": 3}]}]})"}},
         {file + "object \"Zombie/Body\": component \"Health\": field \"health\": unknown key (known keys: _health)"}},
        {"value out of range",
         {{zombie,
           R"({"name": "Zombie", "children": [{"name": "Body", "components": [{"type": "Health", "_health": -20}]}]})"}},
         {file + "object \"Zombie/Body\": component \"Health\": field \"_health\": expected an integer > 0, got -20"}},
        {"reference to a missing object",
         {{zombie, R"({"name": "Zombie", "components": [{"type": "HealthBar", "fill": "#Body/Missing"}],
                       "children": [{"name": "Body"}]})"}},
         {file + "object \"Zombie\": component \"HealthBar\": field \"fill\": expected a reference to an object of "
                 "this document, got \"#Body/Missing\" (no object at that path)"}},
        {"reference to an object without the component",
         {{zombie, R"({"name": "Zombie", "components": [{"type": "HealthBar", "owner": "#Body"}],
                       "children": [{"name": "Body"}]})"}},
         {file + "object \"Zombie\": component \"HealthBar\": field \"owner\": expected a reference to an object "
                 "with a Health component, got \"#Body\""}},
        {"reference without '#'",
         {{zombie, R"({"name": "Zombie", "components": [{"type": "HealthBar", "canvas": "Body"}],
                       "children": [{"name": "Body"}]})"}},
         {file + "object \"Zombie\": component \"HealthBar\": field \"canvas\": expected a reference \"#<path>\" to "
                 "an object of this document, or null, got \"Body\""}},
        {"unknown object key",
         {{zombie, R"({"name": "Zombie", "children": [{"name": "Body", "colour": "red"}]})"}},
         {file + "object \"Zombie/Body\": field \"colour\": unknown key (known keys: name, active, position, "
                 "rotation, scale, components, children)"}},
        {"object without a name",
         {{zombie, R"({"name": "Zombie", "children": [{"active": true}]})"}},
         {file + "object \"Zombie/(unnamed)\": field \"name\": expected a string, got nothing"}},
        {"position of two numbers",
         {{zombie, R"({"name": "Zombie", "position": [1, 2]})"}},
         {file + "object \"Zombie\": field \"position\": expected an array of 3 numbers, got [1,2]"}},
        {"child that is not an object",
         {{zombie, R"({"name": "Zombie", "children": [3]})"}},
         {file + "object \"Zombie\": field \"children[0]\": expected an object, got 3"}},
        {"missing referenced template",
         {{zombie, R"({"name": "Zombie", "components": [{"type": "Spawner", "effect": "template:effects/none"}]})"}},
         {file + "object \"Zombie\": component \"Spawner\": field \"effect\": expected a reference to an existing "
                 "template, got \"template:effects/none\" (no file templates/effects/none.json)"}},
        {"referenced template with errors",
         {{zombie, R"({"name": "Zombie", "components": [{"type": "Spawner", "effect": "template:effects/broken"}]})"},
          {"templates/effects/broken.json", R"({"name": "Broken", "components": [{"type": "Health", "_health": 0}]})"}},
         {"templates/effects/broken.json: object \"Broken\": component \"Health\": field \"_health\": expected an "
          "integer > 0, got 0",
          file + "object \"Zombie\": component \"Spawner\": field \"effect\": expected a reference to a template that "
                 "loads, got \"template:effects/broken\" (templates/effects/broken.json has errors)"}},
        {"missing asset",
         {{zombie, R"({"name": "Zombie", "components": [{"type": "Spawner", "clip": "asset:clips/none"}]})"}},
         {file + "object \"Zombie\": component \"Spawner\": field \"clip\": expected a reference to an existing "
                 "asset, got \"asset:clips/none\" (no file assets/clips/none.json)"}},
        {"root that is not an object",
         {{zombie, "[1]"}},
         {file + "expected an object (the document's root object), got [1]"}},
        {"not JSON", {{zombie, R"({"name": "Zombie",})"}}, {file + "not valid JSON: "}},
        {"a field nested without end",
         {{zombie,
           "{\"name\": \"Zombie\", \"position\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}},
         {file + "not valid JSON: arrays and objects nested deeper than 128 levels (at byte 158)"}},
        {"objects nested past the depth limit",
         {{zombie, NestedObjects(Engine::HierarchyBuilder::kMaxDepth + 3)}},
         {file + "object \"Zombie" + NestedPath(Engine::HierarchyBuilder::kMaxDepth - 1) +
          "\": field \"children\": objects nest at most 32 deep; the children of this object are not built"}},
    };
    for (const BadContentRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Made afresh for each row, so no file or loaded template carries over. Locals are
        // destroyed in reverse order, so content outlives the harness that was given its path.
        TestContent content;
        content.WriteAll(row.files);
        GameHarness game(OnContent(content));

        const Engine::TemplateResult result = game.templates().Load("enemies/zombie");

        EXPECT_FALSE(result);
        for (const std::string& expected : row.expected)
        {
            // Expected texts are beginnings, which lets the broken JSON row stop before the
            // parser's own wording. Additional errors do not fail a row; a missing one does.
            const bool found = std::any_of(result.errors.begin(), result.errors.end(),
                                           [&](const std::string& error) { return error.starts_with(expected); });
            EXPECT_TRUE(found) << "missing: " << expected << "\nreported:\n"
                               << (result.errors.empty() ? "(nothing)" : result.errors.front());
        }
        for (const std::string& error : result.errors)
        {
            // Has to run before Instantiate below, which asks for the same template again: a
            // failed load is not kept, so another attempt may log the same errors a second time.
            EXPECT_EQ(game.ErrorsContaining(error), 1) << "logged once: " << error;
        }
        EXPECT_EQ(Engine::Instantiate(TemplateRef("enemies/zombie")), nullptr);
        EXPECT_EQ(Engine::SceneManager::activeScene().objectCount(), 0u) << "nothing of a refused template is built";
    }
}

// Loading a reaches b, which names a while a is still unfinished. A template reference is only a
// name to build from later, not nested content, so such a circle is no error when loading.
TEST(TemplateLoading, TemplatesThatReferToEachOtherLoad)
{
    TestContent content;
    content.WriteAll({
        {"templates/a.json", R"({"name": "A", "components": [{"type": "Spawner", "effect": "template:b"}]})"},
        {"templates/b.json", R"({"name": "B", "components": [{"type": "Spawner", "effect": "template:a"}]})"},
    });
    GameHarness game(OnContent(content));

    const Engine::TemplateResult a = game.templates().Load("a");
    const Engine::TemplateResult b = game.templates().Load("b");

    ASSERT_TRUE(a);
    ASSERT_TRUE(b);
    EXPECT_EQ(game.templates().Load("a").loaded, a.loaded) << "loaded once";
    GameObject* copy = Engine::Instantiate(*a.loaded);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Spawner>()->effect, TemplateRef("b"));
}

// a is valid by itself and fails because of b, whose 0 breaks the rule that _health is above 0.
TEST(TemplateLoading, AFailedLoadKeepsNothingAndALaterLoadTriesAgain)
{
    TestContent content;
    content.WriteAll({
        {"templates/a.json", R"({"name": "A", "components": [{"type": "Spawner", "effect": "template:b"}]})"},
        {"templates/b.json", R"({"name": "B", "components": [{"type": "Health", "_health": 0}]})"},
    });
    GameHarness game(OnContent(content));
    ASSERT_FALSE(game.templates().Load("a"));

    // Rewrites b under the running harness. a must then load although its own file is unchanged,
    // so neither b's failure nor the one it caused in a may be remembered.
    content.Write("templates/b.json", R"({"name": "B", "components": [{"type": "Health", "_health": 2}]})");

    EXPECT_TRUE(game.templates().Load("a"));
    EXPECT_TRUE(game.templates().Load("b"));
}

TEST(TemplateLoading, LoadAllChecksEveryTemplateAndScene)
{
    TestContent content;
    content.WriteAll({
        {"templates/good.json", R"({"name": "Good"})"},
        {"templates/deep/bad.json", R"({"name": "Bad", "scale": "big"})"},
        {"scenes/1.json", R"({"name": "Game"})"},
        {"scenes/menu.json", R"({"name": "Menu"})"},
    });
    GameHarness game(OnContent(content));

    const Engine::ContentCheck check = game.templates().LoadAll();

    // Of the four files, good.json and scenes/1.json count as loaded; the other two give one error
    // each.
    EXPECT_EQ(check.loaded, 2u);
    // Compared whole and in order, with the template's error ahead of the scene's. menu.json holds
    // valid content and is refused for its file name alone.
    EXPECT_EQ(
        check.errors,
        (std::vector<std::string>{
            "templates/deep/bad.json: object \"Bad\": field \"scale\": expected an array of 3 numbers, got \"big\"",
            "scenes/menu.json: a scene file is named after its build index (scenes/1.json)"}));
}

} // namespace
