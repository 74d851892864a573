/*
 * Scene switching is exercised from outside the frame loop, from inside a component's callback and
 * through a background load. Each test registers build functions under an index, loads one, and
 * then compares the journal of component callbacks, the active scene or the logged errors with
 * what is expected. Outside a frame LoadScene takes effect before it returns, so those tests read
 * the new scene straight away. The journal is shared, so setup entries have to be taken out before
 * the part under test.
 */
#include "Recorder.h"
#include "SceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;

namespace
{

// The base SetUp runs first, and the journal is emptied after it so that a test starts with no
// entries.
class SceneLoading : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Journal().clear();
    }
};

TEST_F(SceneLoading, ALoadRequestedDuringAWalkIsAppliedAfterIt)
{
    // Order -5 puts this component ahead of the plain Recorder, so "Other.Update" in the journal
    // shows that the walk went on after the request.
    class Switcher : public OrderedRecorder<-5>
    {
    protected:
        void Update() override
        {
            Note("Update");
            SceneManager::LoadScene(1);
            // Logs the name right after the request. It is still "First", since the switch waits
            // until the Update walk is over.
            Note(SceneManager::activeScene().name());
        }
    };
    SceneManager::Register(0, "First",
                           [](Scene& scene)
                           {
                               scene.CreateGameObject("Switcher")->AddComponent<Switcher>();
                               scene.CreateGameObject("Other")->AddComponent<Recorder>();
                           });
    SceneManager::Register(1, "Second", [](Scene& scene) { scene.CreateGameObject("Next")->AddComponent<Recorder>(); });
    SceneManager::LoadScene(0);
    // Drops the Awake and OnEnable entries of the first load, which leaves a single frame to
    // compare.
    TakeJournal();

    StepFrame(kShortFrame);
    // The switch falls between the Update and LateUpdate walks. The old objects therefore get no
    // LateUpdate, and Next, which arrives after the Update walk, goes from Start straight to
    // LateUpdate in the same frame.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Switcher.Start", "Other.Start", "Switcher.Update", "Switcher.First", "Other.Update",
                            "Switcher.OnDisable", "Other.OnDisable", "Switcher.OnDestroy", "Other.OnDestroy",
                            "Next.Awake", "Next.OnEnable", "Next.Start", "Next.LateUpdate"));
    EXPECT_EQ(SceneManager::activeScene().name(), "Second");
}

TEST_F(SceneLoading, ABackgroundLoadReportsProgressThenSwitches)
{
    struct Report
    {
        float progress;
        // Whether the component that asked for the load still existed when the report came in.
        bool loaderAlive;
    };
    std::vector<Report> reports;
    AsyncOperation operation;
    class Loader : public Behaviour
    {
    public:
        std::vector<Report>* reports = nullptr;
        AsyncOperation* operation = nullptr;

    protected:
        void Start() override
        {
            *operation = SceneManager::LoadSceneAsync(1);
            // The callback holds a checked reference and a copy of the vector pointer, not this,
            // because the switch destroys the loader while the operation still exists.
            const Ref<Loader> self(this);
            std::vector<Report>* out = reports;
            operation->ReportProgressTo(Progress<float>(
                [self, out](float progress) {
                    out->push_back({progress, static_cast<bool>(self)});
                }));
        }
    };
    SceneManager::Register(0, "Loader",
                           [&](Scene& scene)
                           {
                               // The two pointers are filled in after AddComponent returns. That
                               // is early enough because Start, which dereferences them, first
                               // runs in StepFrame.
                               Loader* loader = scene.CreateGameObject("Loader")->AddComponent<Loader>();
                               loader->reports = &reports;
                               loader->operation = &operation;
                           });
    SceneManager::Register(1, "Game", [](Scene& scene) { scene.CreateGameObject("Game")->AddComponent<Recorder>(); });
    SceneManager::LoadScene(0);

    struct Seen
    {
        float progress;
        bool done;
        int activeScene;
    };
    std::vector<Seen> seen;
    for (int frame = 0; frame < 3; ++frame)
    {
        StepFrame(kShortFrame);
        // Sampled after the whole frame, so a value reached and passed within one frame does not
        // show up here.
        seen.push_back({operation.progress(), operation.isDone(), SceneManager::activeScene().buildIndex()});
    }
    // The third frame goes through 0.9 and on to 1.0 with the switch, so three samples stand
    // against four reports.
    const Seen expected[] = {{0.3f, false, 0}, {0.6f, false, 0}, {1.0f, true, 1}};
    for (int frame = 0; frame < 3; ++frame)
    {
        SCOPED_TRACE(frame);
        EXPECT_FLOAT_EQ(seen[frame].progress, expected[frame].progress);
        EXPECT_EQ(seen[frame].done, expected[frame].done);
        EXPECT_EQ(seen[frame].activeScene, expected[frame].activeScene);
    }
    EXPECT_TRUE(operation.isDone());
    EXPECT_FLOAT_EQ(operation.progress(), 1.0f);
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 1);
    EXPECT_NE(SceneManager::activeScene().FindObjectOfType<Recorder>(), nullptr);
    // An assertion that stops the test, because the lines below index the vector up to 3.
    ASSERT_EQ(reports.size(), 4u);
    const float reported[] = {0.3f, 0.6f, 0.9f, 1.0f};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(reports[i].progress, reported[i]) << "report " << i;
    }
    EXPECT_TRUE(reports[3].loaderAlive) << "the last report still reaches the old scene";
}

TEST_F(SceneLoading, BadRequestsAreLoggedAndChangeNothing)
{
    SceneManager::Register(0, "Only", [](Scene& scene) { scene.CreateGameObject("Root"); });
    SceneManager::Register(0, "Again", [](Scene&) {});
    SceneManager::LoadScene(0);
    SceneManager::LoadScene(7);
    // A failed background load returns an operation that is already done with progress 0, so code
    // waiting for isDone does not wait forever.
    const AsyncOperation missing = SceneManager::LoadSceneAsync(8);
    EXPECT_TRUE(missing.isDone());
    EXPECT_FLOAT_EQ(missing.progress(), 0.0f);
    // Both the duplicate registration and the failed loads left things alone: index 0 still builds
    // "Only", and it is still active.
    EXPECT_EQ(SceneManager::activeScene().name(), "Only");

    GameObject* root = SceneManager::activeScene().rootObjects()[0];
    GameObject* child = SceneManager::activeScene().CreateGameObject("Child", &root->transform());
    SceneManager::DontDestroyOnLoad(child);
    // The request named a child, not a root, so the child stays in the active scene and an error
    // names both objects.
    EXPECT_EQ(&child->scene(), &SceneManager::activeScene());

    EXPECT_EQ(ErrorsContaining("already registered"), 1);
    EXPECT_EQ(ErrorsContaining("Cannot load scene 7"), 1);
    EXPECT_EQ(ErrorsContaining("Cannot load scene 8"), 1);
    EXPECT_EQ(ErrorsContaining("\"Child\" is a child of \"Root\""), 1);
}

TEST_F(SceneLoading, APersistentHierarchyKeepsItsChildrenAndGainsNew)
{
    // A Ref turns false when its object is destroyed, which lets the test ask after each load
    // whether the first Fader survived.
    Ref<GameObject> fader;
    SceneManager::Register(0, "A",
                           [&](Scene& scene)
                           {
                               GameObject* root = scene.CreateGameObject("Fader");
                               scene.CreateGameObject("Image", &root->transform())->AddComponent<Recorder>();
                               SceneManager::DontDestroyOnLoad(root);
                               // The builder runs again on the second load of A. Keeping the first
                               // root means that the checks at the end look at the old copy, not
                               // the new one.
                               if (!fader)
                               {
                                   fader = root;
                               }
                           });
    SceneManager::Register(1, "B", [](Scene&) {});
    SceneManager::LoadScene(0);
    ASSERT_TRUE(fader);
    // A child created later under a persistent object persists with it.
    GameObject* late = SceneManager::activeScene().CreateGameObject("Late", &fader->transform());
    late->AddComponent<Recorder>();
    // Removes the wake-up entries of Image and Late. An OnDisable or OnDestroy from either would
    // then show in the next journal.
    TakeJournal();

    SceneManager::LoadScene(1);
    SceneManager::LoadScene(0); // a second copy of scene A: its own Fader persists too
    EXPECT_THAT(TakeJournal(), ElementsAre("Image.Awake", "Image.OnEnable")) << "only the new copy wakes";
    ASSERT_TRUE(fader);
    // Image and Late. The second copy has its own Image under its own Fader and adds nothing here.
    EXPECT_EQ(fader->transform().childCount(), 2);
    EXPECT_EQ(&late->scene(), &fader->scene());
    // The builder of A makes nothing but the Fader tree, and that tree has left the active scene
    // together with its child.
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
}

} // namespace
