/*
 * Writes small JSON templates into a temporary content root, instantiates them through a game
 * harness and compares the resulting components with what was authored. The cases cover field
 * values read before an object wakes, templates nested through TemplateInstance, and the exact
 * error text for bad values. The last tests leave documents aside and check how component types
 * are named and looked up. A harness works on the content folder it was given, so each test
 * declares the folder first and thereby destroys it last.
 */
#include "harness/GameHarness.h"
#include "harness/TestContent.h"

#include "engine/content/ClassName.h"
#include "engine/content/ComponentTypeRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TemplateInstance.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

// Two classes of one name in two namespaces, like the game's two enemy spawners.
namespace Hud
{
class Counter final : public Engine::Behaviour
{
public:
    // The class has no fields; it only lends its name to the registry test at the end.
    OUTPOST_FIELDS(Counter);
};
} // namespace Hud

namespace Waves
{
class Counter final : public Engine::Behaviour
{
public:
    OUTPOST_FIELDS(Counter);
};
} // namespace Waves

namespace
{

using Engine::GameObject;
using Engine::TemplateRef;

// Switches off the game's own systems, so these tests run on the engine's parts alone. The options
// take only the path, and the folder itself stays with the test.
GameHarnessOptions OnContent(const TestContent& content)
{
    GameHarnessOptions options;
    options.contentRoot = content.Path();
    options.registerGameSystems = false;
    return options;
}

// Every engine part content places, on an object that stays inactive: none of them has woken when the
// values are read back.
const char* const kParts = R"({
    "name": "Rig",
    "children": [{
        "name": "Parts",
        "active": false,
        "components": [
            {"type": "Canvas", "_referenceResolution": [720, 1280], "_matchWidthOrHeight": 1, "_sortOrder": 3},
            {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [1, 0.5], "_pivot": [0, 1],
             "_anchoredPosition": [10, 20], "_sizeDelta": [-40, 60]},
            {"type": "Text", "_text": "Wave 3", "_fontSize": 48, "_alignment": "LowerRight", "_color": [1, 0, 0, 1],
             "_raycastTarget": false},
            {"type": "Button", "_interactable": false},
            {"type": "Camera", "fieldOfView": 40, "nearClipPlane": 0.5, "farClipPlane": 200,
             "clearColor": [0, 0, 0, 1]},
            {"type": "FollowCamera", "offset": [0, 14, -6], "damping": 0, "priority": 5,
             "lookAheadOffset": [0, 0, 4.5]},
            {"type": "MeshRenderer", "shape": "Cylinder", "size": [2, 3, 2], "shader": "Unlit",
             "color": [0, 1, 0, 1], "doubleSided": true, "floatProperties": [{"name": "_Glow", "value": 0.5}]},
            {"type": "ParticleSystem", "duration": 0.5, "looping": false, "emissionBursts": [{"time": 0, "count": 7}],
             "destroyWhenFinished": true},
            {"type": "WorldText", "text": "12", "size": 0.25},
            {"type": "Rigidbody", "mass": 2, "useGravity": false, "drag": 8},
            {"type": "SphereCollider", "radius": 0.2, "isTrigger": true, "belongsTo": 4, "collidesWith": 9},
            {"type": "ScrollSnap", "_content": "#Parts/Picture", "_pageSpacing": 700, "_snapDuration": 0.4}
        ],
        "children": [{"name": "Picture", "components": [{"type": "RectTransform"},
                                                         {"type": "Image", "_color": [0, 0, 1, 0.5]}]}]
    }]
})";

// Looks the component up by type, so the object should carry just one of each. The returned
// reference points at the live component and is good only as long as the object exists.
template <class T>
const T& Part(GameObject& object)
{
    const T* part = object.GetComponent<T>();
    EXPECT_NE(part, nullptr);
    return *part;
}

TEST(EngineComponentsFromContent, AuthoredValuesAreInBeforeTheObjectWakes)
{
    TestContent content;
    content.Write("templates/parts.json", kParts);
    GameHarness game(OnContent(content));
    // A template is named by its path below templates without the extension, so "parts" finds
    // templates/parts.json.
    GameObject* rig = Engine::Instantiate(TemplateRef("parts"));
    ASSERT_NE(rig, nullptr);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(game.errors().empty()) << game.errors().front();
    GameObject& parts = rig->transform().Find("Parts")->gameObject();
    // Every check below relies on this: while the object is inactive, the values can only have
    // come from reading the fields, not from waking.
    ASSERT_FALSE(parts.activeInHierarchy());

    const auto& canvas = Part<Engine::Canvas>(parts);
    EXPECT_EQ(canvas.referenceResolution(), glm::vec2(720, 1280));
    // The document writes the integer 1, and a float field accepts it.
    EXPECT_EQ(canvas.matchWidthOrHeight(), 1.0f);
    EXPECT_EQ(canvas.sortOrder(), 3);

    const auto& rect = Part<Engine::RectTransform>(parts);
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0, 0));
    EXPECT_EQ(rect.anchorMax(), glm::vec2(1, 0.5f));
    EXPECT_EQ(rect.pivot(), glm::vec2(0, 1));
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(10, 20));
    EXPECT_EQ(rect.sizeDelta(), glm::vec2(-40, 60));

    const auto& text = Part<Engine::Text>(parts);
    EXPECT_EQ(text.text(), "Wave 3");
    EXPECT_EQ(text.fontSize(), 48.0f);
    EXPECT_EQ(text.alignment(), Engine::TextAlignment::LowerRight);
    EXPECT_EQ(text.color(), glm::vec4(1, 0, 0, 1));
    EXPECT_FALSE(text.raycastTarget());

    EXPECT_FALSE(Part<Engine::Button>(parts).interactable());

    const auto& image = Part<Engine::Image>(rig->transform().Find("Parts/Picture")->gameObject());
    EXPECT_EQ(image.color(), glm::vec4(0, 0, 1, 0.5f));
    // The Text above writes this field as false while the Image leaves it out, so the two together
    // show a written value and a default.
    EXPECT_TRUE(image.raycastTarget()) << "an unwritten field keeps its default";

    const auto& camera = Part<Engine::Camera>(parts);
    EXPECT_EQ(camera.fieldOfView, 40.0f);
    EXPECT_EQ(camera.nearClipPlane, 0.5f);
    EXPECT_EQ(camera.farClipPlane, 200.0f);
    EXPECT_EQ(camera.clearColor, glm::vec4(0, 0, 0, 1));

    const auto& follow = Part<Engine::FollowCamera>(parts);
    EXPECT_EQ(follow.offset, glm::vec3(0, 14, -6));
    EXPECT_EQ(follow.damping, 0.0f);
    EXPECT_EQ(follow.priority, 5);
    EXPECT_EQ(follow.lookAheadOffset, glm::vec3(0, 0, 4.5f));

    const auto& renderer = Part<Engine::MeshRenderer>(parts);
    ASSERT_NE(renderer.mesh(), nullptr) << "the mesh is made when the fields are read, not when the object wakes";
    ASSERT_NE(renderer.sharedMaterial(), nullptr);
    // Shader, colour, sidedness and float properties are written on the renderer's block but end
    // up in the material it makes.
    EXPECT_EQ(renderer.sharedMaterial()->shader(), Engine::ShaderKind::Unlit);
    EXPECT_EQ(renderer.sharedMaterial()->color(), glm::vec4(0, 1, 0, 1));
    EXPECT_TRUE(renderer.sharedMaterial()->doubleSided());
    EXPECT_EQ(renderer.sharedMaterial()->GetFloat("_Glow"), 0.5f);
    // The material takes its name from the object that holds the renderer.
    EXPECT_EQ(renderer.sharedMaterial()->name(), "Parts");

    const auto& particles = Part<Engine::ParticleSystem>(parts);
    EXPECT_EQ(particles.duration, 0.5f);
    EXPECT_FALSE(particles.looping);
    // Stops the test here if the list has another size, because the next line indexes into it.
    ASSERT_EQ(particles.emissionBursts.size(), 1u);
    EXPECT_EQ(particles.emissionBursts[0].count, 7);
    EXPECT_TRUE(particles.destroyWhenFinished);

    const auto& label = Part<Engine::WorldText>(parts);
    EXPECT_EQ(label.text, "12");
    EXPECT_EQ(label.size, 0.25f);

    const auto& body = Part<Engine::Rigidbody>(parts);
    EXPECT_EQ(body.mass, 2.0f);
    EXPECT_FALSE(body.useGravity);
    EXPECT_EQ(body.drag, 8.0f);

    const auto& collider = Part<Engine::SphereCollider>(parts);
    // 0.2 has no exact binary form, so this exact comparison demands that the reader arrive at the
    // same float as the literal.
    EXPECT_EQ(collider.radius, 0.2f);
    EXPECT_TRUE(collider.isTrigger);
    // The document writes belongsTo and collidesWith directly on the collider; the component keeps
    // them together in its filter.
    EXPECT_EQ(collider.filter.belongsTo, 4u);
    EXPECT_EQ(collider.filter.collidesWith, 9u);

    const auto& list = Part<Engine::ScrollSnap>(parts);
    // The authored path "#Parts/Picture" starts below the template's root and names an object,
    // while the field receives that object's RectTransform. Picture also stands further down in
    // the document than the ScrollSnap that refers to it.
    EXPECT_EQ(list.content(),
              rig->transform().Find("Parts/Picture")->gameObject().GetComponent<Engine::RectTransform>());
    EXPECT_EQ(list.pageSpacing(), 700.0f);
    EXPECT_EQ(list.snapDuration(), 0.4f);
}

TEST(TemplateInstanceFromContent, BuildsItsTemplateUnderItsObjectWhenItWakesAndGoesWithIt)
{
    TestContent content;
    content.Write("templates/ui/piece.json", R"({"name": "Piece", "children": [{"name": "Inner"}]})");
    // The holder is authored inactive so that the moment before waking can be observed; an active
    // one would leave no gap between loading and building.
    content.Write("templates/holder.json", R"({"name": "Holder", "active": false, "components": [
        {"type": "TemplateInstance", "_template": "template:ui/piece"}]})");
    GameHarness game(OnContent(content));
    GameObject* holder = Engine::Instantiate(TemplateRef("holder"));
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(game.errors().empty()) << game.errors().front();
    const auto* instance = holder->GetComponent<Engine::TemplateInstance>();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(holder->transform().childCount(), 0) << "nothing is built before the object wakes";

    holder->SetActive(true);

    // No frame is stepped after SetActive, so the copy must be built within that call.
    ASSERT_EQ(holder->transform().childCount(), 1);
    GameObject* piece = &holder->transform().GetChild(0)->gameObject();
    EXPECT_EQ(piece, instance->instance());
    EXPECT_EQ(piece->name(), "Piece");
    EXPECT_NE(piece->transform().Find("Inner"), nullptr);
    // A Ref turns false once its object is gone, whereas the raw pointer would dangle and could
    // not be tested after the destruction.
    const Engine::Ref<GameObject> copy(piece);

    Engine::Destroy(holder);
    // The destruction is given a frame to take effect before the copy is tested.
    game.StepFrames(1);

    EXPECT_FALSE(copy) << "the copy goes with its object";
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

TEST(TemplateInstanceFromContent, ABrokenTemplateRefusesTheDocumentThatNamesIt)
{
    TestContent content;
    // "Imagee" is not a known component type, so this inner template cannot load although the
    // holder's own document is well formed.
    content.Write("templates/ui/piece.json", R"({"name": "Piece", "components": [{"type": "Imagee"}]})");
    content.Write("templates/holder.json", R"({"name": "Holder", "components": [
        {"type": "TemplateInstance", "_template": "template:ui/piece"}]})");
    GameHarness game(OnContent(content));

    EXPECT_EQ(Engine::Instantiate(TemplateRef("holder")), nullptr);

    ASSERT_FALSE(game.errors().empty());
    // The first error has to name the inner file and object where the mistake sits, not the holder
    // that was asked for. Only that part of the message is compared.
    EXPECT_NE(game.errors().front().find("templates/ui/piece.json: object \"Piece\""), std::string::npos)
        << game.errors().front();
}

TEST(EngineComponentsFromContent, ABadAuthoredValueIsRefusedOrLoggedNamingTheComponent)
{
    struct Row
    {
        const char* name;
        const char* block;
        // Held as a string, unlike its neighbours, because most rows join it from the shared
        // prefix and their own text.
        std::string error;
    };
    const std::string object = "templates/part.json: object \"Part\": ";
    // The first four rows are refused while the fields are read, so their errors carry the file,
    // object and component. The canvas row passes the reader and is turned down by the component
    // itself, which logs in its own words and keeps its old value. The limits are inclusive: a
    // field of view of 179 would pass where 180 does not, and a layer mask may go up to
    // 4294967295, the largest 32-bit unsigned number.
    const std::vector<Row> rows{
        {"a shape no renderer knows", R"({"type": "MeshRenderer", "shape": "Torus"})",
         object + "component \"MeshRenderer\": field \"shape\": expected a value name (None, Box, Plane, Sphere, "
                  "Cylinder, Cone, Capsule) or an integer 0..6, got \"Torus\""},
        {"a size of another shape's collider", R"({"type": "SphereCollider", "height": 2})",
         object + "component \"SphereCollider\": field \"height\": unknown key (known keys: isTrigger, center, "
                  "belongsTo, collidesWith, radius)"},
        {"a layer mask below zero", R"({"type": "BoxCollider", "belongsTo": -1})",
         object + "component \"BoxCollider\": field \"belongsTo\": expected an integer from 0 to 4294967295, got -1"},
        {"a lens wider than a half turn", R"({"type": "Camera", "fieldOfView": 180})",
         object + "component \"Camera\": field \"fieldOfView\": expected a number from 1 to 179, got 180"},
        {"a canvas laid out for no screen", R"({"type": "Canvas", "_referenceResolution": [0, 1920]})",
         "Canvas on \"Part\": reference resolution 0.000000 x 1920.000000 is not positive; it stays as it was"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TestContent content;
        content.Write("templates/part.json", std::string(R"({"name": "Part", "components": [)") + row.block + "]}");
        // A new folder and harness for each row keep the first logged error that row's own.
        GameHarness game(OnContent(content));

        GameObject* part = Engine::Instantiate(TemplateRef("part"));

        ASSERT_FALSE(game.errors().empty());
        EXPECT_EQ(game.errors().front(), row.error);
        // A refused document yields null, so for the first four rows the check ends here. If one
        // of them did load, the missing Canvas would fail the test.
        if (part != nullptr)
        {
            ASSERT_NE(part->GetComponent<Engine::Canvas>(), nullptr) << "only the canvas loads despite its error";
            // The size is turned down as a whole: the valid 1920 is not kept beside the rejected
            // 0.
            EXPECT_EQ(part->GetComponent<Engine::Canvas>()->referenceResolution(),
                      Engine::Canvas::kDefaultReferenceResolution);
        }
    }
}

TEST(EngineComponentsFromContent, ARendererMadeInCodeKeepsToTheMeshAndMaterialCodeGivesIt)
{
    TestContent content;
    GameHarness game(OnContent(content));
    GameObject* object = Engine::SceneManager::activeScene().CreateGameObject("Built");

    // No fields are read for a component added in code, so the step that makes a mesh from the
    // authored shape does not take place.
    const auto* renderer = object->AddComponent<Engine::MeshRenderer>();

    EXPECT_EQ(renderer->mesh(), nullptr) << "the authored shape is for content only";
    EXPECT_EQ(renderer->sharedMaterial(), nullptr);
}

TEST(ContentTypeNames, AreClassNamesQualifiedOnlyWhereTwoClassesShareOne)
{
    Engine::ComponentTypeRegistry registry;
    registry.RegisterQualified<Hud::Counter>();
    registry.RegisterQualified<Waves::Counter>();

    // The registry is local and this test registers nothing but the two counters, so MeshRenderer
    // must come with it.
    EXPECT_NE(registry.TryGet("MeshRenderer"), nullptr) << "the engine's own types are known to every registry";
    EXPECT_EQ(registry.TryGet("Counter"), nullptr) << "a shared name belongs to neither class";
    ASSERT_NE(registry.TryGet("Hud::Counter"), nullptr);
    // Comparing the type as well shows that each qualified name leads to its own class, which a
    // non-null result alone would not.
    EXPECT_EQ(registry.TryGet("Hud::Counter")->type, std::type_index(typeid(Hud::Counter)));
    ASSERT_NE(registry.TryGet("Waves::Counter"), nullptr);
    EXPECT_EQ(registry.TryGet("Waves::Counter")->type, std::type_index(typeid(Waves::Counter)));
}

TEST(ContentTypeNames, ComeFromTheCompilersSpellingOfTheClass)
{
    struct Row
    {
        const char* spelling;
        const char* plain;
        const char* qualified;
    };
    // The plain name is what follows the last "::" outside template brackets:
    // "Engine::Ref<Engine::Transform>" is cut before "Ref", not before "Transform". A class
    // outside any namespace gets a leading "::" in its qualified form, so that form still differs
    // from the plain one. An anonymous namespace or an enclosing function counts as a qualifier
    // like any other.
    for (const Row& row :
         {Row{"Managers::GameManager", "GameManager", "Managers::GameManager"},
          Row{"EnemySpawner", "EnemySpawner", "::EnemySpawner"},
          Row{"{anonymous}::TestUnit", "TestUnit", "{anonymous}::TestUnit"},
          Row{"Engine::Ref<Engine::Transform>", "Ref<Engine::Transform>", "Engine::Ref<Engine::Transform>"},
          Row{"Run(int)::Local", "Local", "Run(int)::Local"}})
    {
        SCOPED_TRACE(row.spelling);
        EXPECT_EQ(Engine::PlainClassName(row.spelling), row.plain);
        EXPECT_EQ(Engine::QualifiedClassName(row.spelling), row.qualified);
    }
}

} // namespace
