/*
 * Runs the harness for real against a small content folder and checks what it loads, what it
 * resets and in which order it tears things down. The behaviours below record what reaches them,
 * either in a static list or through pointers to a test's locals, so the results can still be read
 * once the scene is gone. Tests about teardown put the harness in an inner block, so that its
 * destructor runs before the last expectations.
 */
#include "harness/GameHarness.h"

#include "engine/content/ComponentTypeRegistry.h"
#include "engine/conversion/ConvertToEntity.h"
#include "engine/core/Time.h"
#include "engine/ecs/Transforms.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "sdk/Services.h"
#include "simulation/state/SaveFile.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

std::filesystem::path SelfTestContent()
{
    return std::filesystem::path(OUTPOST_SOURCE_DIR) / "tests/harness_selftest/content";
}

// The behaviour of the self-test scene: what it was given and which phases reached it.
class SceneProbe final : public Behaviour
{
public:
    // Static because the scene creates and destroys the probes: the list has to outlive them for
    // OnDestroy to be read afterwards. It also outlives each test, so a test clears it before the
    // part it compares.
    static inline std::vector<std::string> seen;

    std::string label;
    Ref<Transform> target;

    // Lists the fields that the scene's data fills: the first test expects label "arena" and a
    // target that leads to Spawn.
    OUTPOST_FIELDS(SceneProbe, OUTPOST_FIELD(label), OUTPOST_FIELD(target));

protected:
    void Awake() override { seen.push_back(label + ".Awake"); }
    void Update() override { seen.push_back(label + ".Update"); }
    void OnDestroy() override { seen.push_back(label + ".OnDestroy"); }
};

GameHarnessOptions WithSelfTestContent()
{
    GameHarnessOptions options;
    options.contentRoot = SelfTestContent();
    // SceneProbe is local to this file, so each harness has to be told of the type before a
    // content scene can use it.
    options.registerComponents = [](ComponentTypeRegistry& registry) { registry.Register<SceneProbe>(); };
    return options;
}

TEST(GameHarness, LoadsAContentSceneByIndexNextToScenesBuiltInCode)
{
    GameHarness game(WithSelfTestContent());
    // Takes index 2 because the content folder already supplies scene 1.
    SceneManager::Register(2, "Code", [](Scene& scene) { scene.CreateGameObject("Built in code"); });
    SceneProbe::seen.clear();

    Scene& arena = game.LoadScene(1);

    EXPECT_EQ(arena.buildIndex(), 1);
    EXPECT_EQ(arena.name(), "Arena");
    const SceneProbe* probe = arena.FindObjectOfType<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "arena");
    ASSERT_NE(probe->target.Get(), nullptr);
    EXPECT_EQ(probe->target->gameObject().name(), "Spawn");
    EXPECT_EQ(probe->target->position(), glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(arena.objectCount(), 2u) << "Arena and Spawn; the rock became an entity";
    // Translation is an entity component, so this query finds the converted rock and none of the
    // scene's two game objects.
    const std::vector<Entity> rocks = game.entities().CreateQuery(QueryDesc().All<const Translation>()).ToEntityArray();
    ASSERT_EQ(rocks.size(), 1u);
    EXPECT_EQ(game.entities().GetName(rocks.front()), "Rock");
    EXPECT_EQ(game.entities().Get<Translation>(rocks.front()).Value, glm::vec3(3.0f, 0.0f, 0.0f));
    game.StepFrames(2);
    // The whole list is compared: two frames give one Awake and two Updates, with Awake first.
    EXPECT_EQ(SceneProbe::seen, (std::vector<std::string>{"arena.Awake", "arena.Update", "arena.Update"}));

    // Loading another scene destroys the arena's objects, so the probe is not touched from here
    // on.
    Scene& code = game.LoadScene(2);

    EXPECT_EQ(code.name(), "Code");
    EXPECT_EQ(code.rootObjects().front()->name(), "Built in code");
    EXPECT_EQ(SceneProbe::seen.back(), "arena.OnDestroy");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(game.errors().empty()) << game.errors().front();
}

TEST(GameHarness, EachHarnessStartsFromAFreshProcessState)
{
    std::filesystem::path firstFolder;
    {
        GameHarness game(WithSelfTestContent());
        firstFolder = game.dataFolder();
        EXPECT_EQ(DataFolder::Get(), firstFolder);
        // Changes the record in memory and also writes it to disk, so that the second harness
        // would show 77 if either of them carried over.
        SaveFile::instance().dollars = 77;
        ASSERT_TRUE(SaveFile::instance().SaveToDefaultPath());
        game.LoadScene(1);
        game.StepFrames(3);
        EXPECT_EQ(Time::frameCount(), 3);
        EXPECT_EQ(&Sdk::Services::PrimaryAnalytics(),
                  static_cast<Sdk::PrimaryAnalyticsService*>(&game.sdk().primaryAnalytics));
        // Cleared as the last step in the block, so what remains afterwards comes from the
        // harness's destructor alone.
        SceneProbe::seen.clear();
    }
    EXPECT_EQ(SceneProbe::seen, (std::vector<std::string>{"arena.OnDestroy"})) << "the scene went with the harness";
    EXPECT_FALSE(std::filesystem::exists(firstFolder));
    EXPECT_EQ(Sdk::Services::Installed().primaryAnalytics, nullptr) << "the desktop stand-ins are back";

    GameHarness game(WithSelfTestContent());
    EXPECT_NE(game.dataFolder(), firstFolder);
    EXPECT_EQ(SaveFile::instance().dollars, 0) << "a new record in a new folder";
    // No scene has been loaded here, yet there is an active one, and it is empty.
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(game.entities().Count(), 0);
}

// Notes, while its object is destroyed, what of the game it still finds.
struct GameWitness : Behaviour
{
    // Both pointers must be set before the object is destroyed, as OnDestroy writes through them
    // without a check.
    int* dollarsSeen = nullptr;
    Sdk::PrimaryAnalyticsService** analyticsSeen = nullptr;

protected:
    void OnDestroy() override
    {
        *dollarsSeen = SaveFile::instance().dollars;
        *analyticsSeen = Sdk::Services::Installed().primaryAnalytics;
    }
};

TEST(GameHarness, TheSceneGoesWhileTheSaveRecordAndTheSdkFakesAreStillThere)
{
    // Starts at -1, which is neither 77 nor the 0 of a new record, so an OnDestroy that never ran
    // is told apart from one that ran too late.
    int dollarsSeen = -1;
    Sdk::PrimaryAnalyticsService* analyticsSeen = nullptr;
    Sdk::PrimaryAnalyticsService* fake = nullptr;
    {
        GameHarness game(WithSelfTestContent());
        // After the block this address is only compared, never dereferenced, since the fake goes
        // with the harness.
        fake = &game.sdk().primaryAnalytics;
        SaveFile::instance().dollars = 77; // not saved: only the live record knows
        game.BuildScene(
            [&](Scene& scene)
            {
                GameWitness* witness = scene.CreateGameObject("Witness")->AddComponent<GameWitness>();
                witness->dollarsSeen = &dollarsSeen;
                witness->analyticsSeen = &analyticsSeen;
            });
        game.StepFrames(1);
    }
    EXPECT_EQ(dollarsSeen, 77) << "the save record went after the scene";
    EXPECT_EQ(analyticsSeen, fake) << "the SDK fakes were uninstalled after the scene";
}

// A stand-in for the input module: it only notes what reaches it and when.
struct PointerProbe : Behaviour
{
    // Must be set before the first frame, because Update reads through it. The test does so
    // between BuildScene and StepFrames.
    const std::vector<PointerEvent>* delivered = nullptr;
    // Holds the count as it was during Update. Checking the list after the frame could not tell
    // input delivered before the behaviours ran from input delivered after them.
    size_t seenAtUpdate = 0;

protected:
    void Update() override { seenAtUpdate = delivered->size(); }
};

TEST(GameHarness, PointerInputReachesTheSinkAtTheNextFramesInputPoint)
{
    GameHarness game(WithSelfTestContent());
    std::vector<PointerEvent> delivered;
    game.SetPointerSink([&](const PointerEvent& event) { delivered.push_back(event); });
    PointerProbe* probe = nullptr;
    game.BuildScene([&](Scene& scene) { probe = scene.CreateGameObject("Probe")->AddComponent<PointerProbe>(); });
    probe->delivered = &delivered;

    game.InjectPointerDown({100.0f, 200.0f});
    game.InjectPointerMove({110.0f, 200.0f});
    // Differs from the move in both position and pointer id, so the checks on the last event show
    // that its own values arrived.
    game.InjectPointerUp({110.0f, 210.0f}, 1);
    EXPECT_TRUE(delivered.empty()) << "queued until the frame's input point";
    game.StepFrames(1);

    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(probe->seenAtUpdate, 3u) << "the frame's behaviours see this frame's input";
    EXPECT_EQ(delivered[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(delivered[1].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(delivered[2].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(delivered[2].pointerId, 1);
    EXPECT_EQ(delivered[2].screenPosition, glm::vec2(110.0f, 210.0f));
}

TEST(GameHarness, InjectingPointerInputWithNothingToReceiveItFailsTheTest)
{
    GameHarness game(WithSelfTestContent());
    // The macro catches the failure that the call reports, and passes only if there is exactly
    // one, non-fatal, containing this text. No sink is set here, which is what provokes it.
    EXPECT_NONFATAL_FAILURE(game.InjectPointerDown({0.0f, 0.0f}), "nothing receives it yet");
}

} // namespace
