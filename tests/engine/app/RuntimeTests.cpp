/*
 * Checks both ends of a Runtime's life against the process-wide services it takes over. One test
 * destroys a runtime while its scene objects are still alive and lets their OnDestroy record which
 * services still answer for that runtime. The other dirties the scene, task, tween, time and input
 * state first, then constructs a runtime and expects none of it to remain. Both read the services
 * through their static accessors, so each test touches state that outlives its own locals.
 */
#include "engine/app/Runtime.h"

#include "engine/async/Awaitables.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/DataFolder.h"
#include "engine/io/TemporaryFolder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Engine;
using ::testing::ElementsAre;

// The predicate never holds, so a task started with this stays in the running count until
// something other than its own progress ends it.
Task<> WaitForever()
{
    co_await WaitUntil([] { return false; });
}

// What a scene object found of the runtime while it was being destroyed.
struct Seen
{
    std::vector<std::string> objects;
    // Each witness and-s its findings into these flags, so one mismatch sticks. They would also
    // stay true if no OnDestroy ran, which is why the test checks the list of names too.
    bool templates = true;
    bool conversion = true;
    bool dataFolder = true;
};

class Witness : public Behaviour
{
public:
    // The test fills these in after AddComponent, and OnDestroy dereferences them without a check.
    Seen* seen = nullptr;
    Runtime* runtime = nullptr;
    std::filesystem::path dataFolder;

protected:
    void OnDestroy() override
    {
        seen->objects.push_back(gameObject().name());
        seen->templates &= TemplateLibrary::Main() == &runtime->templates();
        seen->conversion &= ConversionWorld::Default() == &runtime->conversion();
        seen->dataFolder &= DataFolder::Get() == dataFolder;
        Log::Error("going: " + gameObject().name());
        // A flow started on the way out must not outlive the runtime.
        TaskScheduler::Main().Start("late", WaitForever());
        // Ten seconds is far longer than the test runs, so this tween is still unfinished when the
        // runtime goes.
        Tween::Value(0.0f, 1.0f, 10.0f, [](float) {});
    }
};

TEST(Runtime, ItsSceneObjectsGoFirstWhileEverythingTheirOnDestroyUsesIsThere)
{
    // These three sit outside the inner block because the witnesses and the log sink write to them
    // while the runtime is being destroyed.
    TemporaryFolder folder;
    std::vector<std::string> logged;
    Seen seen;
    {
        Runtime runtime({.dataFolder = folder.Path(),
                         .randomSeed = 1,
                         .logSink = [&logged](LogLevel, std::string_view message) { logged.emplace_back(message); }});
        for (const char* name : {"In the scene", "Persistent"})
        {
            GameObject* object = SceneManager::activeScene().CreateGameObject(name);
            Witness* witness = object->AddComponent<Witness>();
            witness->seen = &seen;
            witness->runtime = &runtime;
            witness->dataFolder = folder.Path();
            if (object->name() == "Persistent")
            {
                SceneManager::DontDestroyOnLoad(object);
            }
        }
        runtime.Step(1.0f / 60.0f);
        ASSERT_EQ(Runtime::Current(), &runtime);
    }

    // The persistent object was created second but is destroyed first.
    EXPECT_THAT(seen.objects, ElementsAre("Persistent", "In the scene"));
    EXPECT_TRUE(seen.templates) << "the main template library was still the runtime's";
    EXPECT_TRUE(seen.conversion) << "the default conversion target was still the runtime's";
    EXPECT_TRUE(seen.dataFolder) << "the data folder was still the runtime's";
    EXPECT_THAT(logged, ElementsAre("going: Persistent", "going: In the scene")) << "the log sink was still set";

    Log::Info("after the runtime");
    EXPECT_EQ(logged.size(), 2u) << "the sink went with the runtime";
    EXPECT_EQ(Runtime::Current(), nullptr);
    EXPECT_EQ(TemplateLibrary::Main(), nullptr);
    EXPECT_EQ(ConversionWorld::Default(), nullptr);
    EXPECT_NE(DataFolder::Get(), folder.Path());
    EXPECT_EQ(TaskScheduler::Main().runningCount(), 0u);
    EXPECT_EQ(TweenManager::Main().playingCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
}

TEST(Runtime, StartsFromAFreshStateWhateverRanBeforeIt)
{
    // What an older fixture may leave behind.
    SceneManager::activeScene().CreateGameObject("Left over");
    SceneManager::Register(0, "Left-over scene", [](Scene&) {});
    TaskScheduler::Main().Start("left over", WaitForever());
    Tween::Value(0.0f, 1.0f, 10.0f, [](float) {});
    Time::BeginFrame(0.5f);
    Input::InjectPointerDown(1, {10.0f, 10.0f});
    Input::BeginFrame();
    // Proves that the touch really registered; otherwise the later count of zero would show
    // nothing.
    ASSERT_EQ(Input::touchCount(), 1);

    Runtime runtime({.randomSeed = 7});

    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
    EXPECT_FALSE(SceneManager::IsRegistered(0));
    EXPECT_EQ(TaskScheduler::Main().runningCount(), 0u);
    EXPECT_EQ(TweenManager::Main().playingCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(TemplateLibrary::Main(), &runtime.templates());
    EXPECT_EQ(ConversionWorld::Default(), &runtime.conversion());
    EXPECT_EQ(runtime.randomSeed(), 7u);
    // The first draw comes straight after construction, then the generator is seeded again with 7
    // and drawn once more. The two agree only if the runtime applied its seed and used up no
    // numbers itself.
    const int drawn = GlobalRandom::Range(0, 1 << 30);
    GlobalRandom::Seed(7);
    EXPECT_EQ(GlobalRandom::Range(0, 1 << 30), drawn) << "the global random numbers start from the given seed";
}

} // namespace
