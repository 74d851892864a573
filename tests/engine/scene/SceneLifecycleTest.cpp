/*
 * Fixes the order in which a scene wakes, starts, updates, disables and destroys its behaviours.
 * Walks go by execution order and then by creation order, while unloading a scene follows the
 * hierarchy instead. The tests build a few objects, step the fixture's runtime and compare the
 * shared journal, which they take or clear first so that setup entries don't count. The harder
 * cases change a walk from inside: a callback spawns an object, enables another behaviour,
 * switches callbacks off and on, or throws.
 */
#include "Recorder.h"
#include "SceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/WakeBatch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{

class SceneLifecycle : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Journal().clear();
    }
};

TEST_F(SceneLifecycle, FollowsTheOrderAcrossASceneLoad)
{
    Ref<GameObject> plain;
    Ref<GameObject> keeper;
    std::vector<std::string> loaded;
    SceneManager::sceneLoaded().Add([&](Scene& scene) { loaded.push_back(scene.name()); });
    SceneManager::Register(0, "Menu",
                           [&](Scene& scene)
                           {
                               // Late is created first and Early third, against their execution
                               // orders, so the expectations can tell the two sortings apart.
                               scene.CreateGameObject("Late")->AddComponent<OrderedRecorder<10>>();
                               plain = scene.CreateGameObject("Plain");
                               plain->AddComponent<Recorder>();
                               scene.CreateGameObject("Early")->AddComponent<OrderedRecorder<-10>>();
                               keeper = scene.CreateGameObject("Keeper");
                               keeper->AddComponent<Recorder>();
                               // Marked while the scene is still being built. Keeper wakes with
                               // the others all the same, and LoadScene(1) then leaves it alone.
                               SceneManager::DontDestroyOnLoad(keeper.Get());
                           });
    SceneManager::Register(1, "Game", [](Scene& scene) { scene.CreateGameObject("Fresh")->AddComponent<Recorder>(); });

    SceneManager::LoadScene(0);
    // Nothing wakes until the builder has returned, or Late would come first. Each behaviour gets
    // its Awake and OnEnable as a pair before the next one's turn.
    EXPECT_THAT(TakeJournal(), ElementsAre("Early.Awake", "Early.OnEnable", "Plain.Awake", "Plain.OnEnable",
                                           "Keeper.Awake", "Keeper.OnEnable", "Late.Awake", "Late.OnEnable"));

    // A whole fixed step, so that FixedUpdate shows up as well. Each phase visits all four objects
    // before the next phase begins.
    StepFrame(kFixedStep);
    EXPECT_THAT(TakeJournal(),
                ElementsAreArray({"Early.Start", "Plain.Start", "Keeper.Start", "Late.Start",                         //
                                  "Early.FixedUpdate", "Plain.FixedUpdate", "Keeper.FixedUpdate", "Late.FixedUpdate", //
                                  "Early.Update", "Plain.Update", "Keeper.Update", "Late.Update",                     //
                                  "Early.LateUpdate", "Plain.LateUpdate", "Keeper.LateUpdate", "Late.LateUpdate"}));

    // The old scene goes in hierarchy order, all OnDisable before any OnDestroy; the persistent object stays.
    SceneManager::LoadScene(1);
    EXPECT_THAT(TakeJournal(), ElementsAre("Late.OnDisable", "Plain.OnDisable", "Early.OnDisable", "Late.OnDestroy",
                                           "Plain.OnDestroy", "Early.OnDestroy", "Fresh.Awake", "Fresh.OnEnable"));
    EXPECT_THAT(loaded, ElementsAre("Menu", "Game"));
    EXPECT_FALSE(plain);
    EXPECT_EQ(plain.Get(), nullptr);
    ASSERT_TRUE(keeper);
    EXPECT_EQ(SceneManager::activeScene().buildIndex(), 1);
    // The one root is Fresh: the persistent Keeper is not counted among the roots of the new
    // scene.
    EXPECT_EQ(SceneManager::activeScene().rootObjects().size(), 1u);

    // Keeper has already started, so Fresh alone gets a Start. With equal execution orders the
    // older Keeper then goes first in the walks.
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Fresh.Start", "Keeper.Update", "Fresh.Update", "Keeper.LateUpdate", "Fresh.LateUpdate"));
}

TEST_F(SceneLifecycle, InactiveObjectsWakeWhenFirstActivated)
{
    GameObject* parent = SceneManager::activeScene().CreateGameObject("Parent");
    parent->SetActive(false);
    GameObject* child = SceneManager::activeScene().CreateGameObject("Child", &parent->transform());
    // The child itself was never switched off; the inactive parent alone keeps the new component
    // from waking.
    child->AddComponent<Recorder>();
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), IsEmpty()) << "nothing runs on an object under an inactive parent";

    parent->SetActive(true);
    // Waking happens inside SetActive, before any frame is stepped. Start waits for the next
    // frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("Child.Awake", "Child.OnEnable"));
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("Child.Start", "Child.Update", "Child.LateUpdate"));

    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("Child.OnDisable", "Child.OnEnable")) << "Awake and Start run once";
}

TEST_F(SceneLifecycle, ADisabledBehaviourWakesButWaitsForEnableToStart)
{
    GameObject* object = SceneManager::activeScene().CreateGameObject("Object");
    // The object is switched off first so that the recorder can be disabled before it wakes. On an
    // active object, AddComponent would run Awake and OnEnable at once.
    object->SetActive(false);
    Recorder* recorder = object->AddComponent<Recorder>();
    recorder->SetEnabled(false);
    object->SetActive(true);
    StepFrame(kShortFrame);
    // Awake needs just an active object, while OnEnable and Start also need the behaviour itself
    // to be enabled.
    EXPECT_THAT(TakeJournal(), ElementsAre("Object.Awake"));

    recorder->SetEnabled(true);
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("Object.OnEnable", "Object.Start", "Object.Update", "Object.LateUpdate"));
    EXPECT_TRUE(recorder->isActiveAndEnabled());
}

// Fields filled in after AddComponent are seen by Awake when the objects are built inside a wake batch.
class Configured : public Behaviour
{
public:
    int value = 0;
    // Starts at -1 so that a behaviour that never woke differs from one that woke and saw the
    // default value of 0.
    int valueSeenInAwake = -1;

protected:
    void Awake() override
    {
        valueSeenInAwake = value;
        Journal().push_back(gameObject().name() + ".Awake");
    }
};

TEST_F(SceneLifecycle, AWakeBatchWakesAfterTheFieldsAreSetInExecutionOrder)
{
    class Manager : public Configured
    {
    public:
        int ExecutionOrder() const override { return -100; }
    };
    Configured* first = nullptr;
    Manager* manager = nullptr;
    {
        // Waking is held back until the batch leaves this scope, so the fields can be set after
        // AddComponent. Without it, Awake would run inside AddComponent and see 0.
        WakeBatch batch;
        first = SceneManager::activeScene().CreateGameObject("First")->AddComponent<Configured>();
        first->value = 7;
        manager = SceneManager::activeScene().CreateGameObject("Manager")->AddComponent<Manager>();
        manager->value = 3;
        EXPECT_THAT(Journal(), IsEmpty()) << "nothing wakes inside the batch";
    }
    // Manager is created second but has order -100, so it wakes first. The batch sorts what it
    // wakes instead of replaying the creation order.
    EXPECT_THAT(TakeJournal(), ElementsAre("Manager.Awake", "First.Awake"));
    EXPECT_EQ(first->valueSeenInAwake, 7);
    EXPECT_EQ(manager->valueSeenInAwake, 3);
}

TEST_F(SceneLifecycle, ObjectsCreatedDuringAWalkStartInALaterPhase)
{
    class Spawner : public Behaviour
    {
    protected:
        void Update() override
        {
            // Spawns once, so that the second frame shows the spawned object alone.
            if (!_spawned)
            {
                _spawned = true;
                // AddComponent runs Awake and OnEnable before it returns, which is why both stand
                // before "spawned" in the journal.
                SceneManager::activeScene().CreateGameObject("Spawned")->AddComponent<Recorder>();
                Journal().push_back("spawned");
            }
        }

    private:
        bool _spawned = false;
    };
    SceneManager::activeScene().CreateGameObject("Spawner")->AddComponent<Spawner>();
    StepFrame(kShortFrame);
    // The new object misses the Update walk it was created in. Its Start comes after that walk and
    // before LateUpdate, so it is never updated before it has started.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Spawned.Awake", "Spawned.OnEnable", "spawned", "Spawned.Start", "Spawned.LateUpdate"));
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("Spawned.Update", "Spawned.LateUpdate"));
}

// A behaviour with only some of the per-frame callbacks leaves the walks of the others; the walks it stays
// in, and the places of behaviours added later, keep execution order, then creation order.
TEST_F(SceneLifecycle, EachPhaseKeepsTheOrderOfTheBehavioursThatHaveItsCallback)
{
    class LateOnly : public Behaviour
    {
    protected:
        void LateUpdate() override { Journal().push_back(gameObject().name() + ".LateUpdate"); }
    };
    Scene& scene = SceneManager::activeScene();
    scene.CreateGameObject("Late")->AddComponent<LateOnly>();
    scene.CreateGameObject("Last")->AddComponent<OrderedRecorder<10>>();
    scene.CreateGameObject("First")->AddComponent<OrderedRecorder<-5>>();
    TakeJournal();
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        StepFrame(kShortFrame);
        // Starts belong to the first frame alone. Late has no entry among them, as LateOnly notes
        // nothing but its LateUpdate.
        const std::vector<std::string> starts =
            frame == 0 ? std::vector<std::string>{"First.Start", "Last.Start"} : std::vector<std::string>{};
        std::vector<std::string> expected = starts;
        for (const char* line :
             {"First.Update", "Last.Update", "First.LateUpdate", "Late.LateUpdate", "Last.LateUpdate"})
        {
            expected.emplace_back(line);
        }
        EXPECT_THAT(TakeJournal(), ElementsAreArray(expected));
    }
    // Same order as Late, created after it: after it in every walk.
    scene.CreateGameObject("Middle")->AddComponent<Recorder>();
    TakeJournal();
    // Three short frames make 3/128 = 0.0234 s, past the fixed step of 0.02 s; after two it was
    // 0.0156 s. That is why FixedUpdate appears here for the first time.
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(),
                // The third short frame completes the first fixed step.
                ElementsAre("Middle.Start", "First.FixedUpdate", "Middle.FixedUpdate", "Last.FixedUpdate",
                            "First.Update", "Middle.Update", "Last.Update", "First.LateUpdate", "Late.LateUpdate",
                            "Middle.LateUpdate", "Last.LateUpdate"));
}

// Notes its Update only; its per-frame callback can be turned off and on from outside.
template <int Order>
class UpdateNotes : public Behaviour
{
public:
    int ExecutionOrder() const override { return Order; }
    using Behaviour::SetUpdateWanted;

protected:
    void Update() override { Journal().push_back(gameObject().name() + ".Update"); }
};

// Runs a chore once, in its next Update.
class Switcher : public Behaviour
{
public:
    std::function<void()> chore;

protected:
    void Update() override
    {
        Journal().push_back("Switcher.Update");
        if (chore)
        {
            // Moved out and cleared before the call, so the chore runs once and may even set a new
            // one for the next Update. The explicit null is needed because a moved-from
            // std::function may hold anything.
            std::function<void()> once = std::move(chore);
            chore = nullptr;
            once();
        }
    }
};

// A behaviour that stopped getting its callback (and so left the phase's walk) and gets it back during that
// walk is visited in the same walk when its place is still ahead, and keeps its place from then on.
TEST_F(SceneLifecycle, ABehaviourBackDuringAWalkIsVisitedInItWhenItsPlaceIsAhead)
{
    struct Row
    {
        const char* name;
        // Two functions are needed because the two orders make two unrelated types; one generic
        // lambda fills both.
        std::function<void(UpdateNotes<-5>&, bool)> setBefore;
        std::function<void(UpdateNotes<5>&, bool)> setAfter;
    };
    // The three ways out of the Update walk: the behaviour disabled, its object inactive, or the
    // callback no longer wanted. The rows expect the same result from each.
    const auto enabled = [](auto& behaviour, bool on) { behaviour.SetEnabled(on); };
    const auto active = [](auto& behaviour, bool on) { behaviour.gameObject().SetActive(on); };
    const auto wanted = [](auto& behaviour, bool on) { behaviour.SetUpdateWanted(on); };
    for (const Row& row : {Row{"enabled", enabled, enabled}, Row{"object active", active, active},
                           Row{"callback wanted", wanted, wanted}})
    {
        SCOPED_TRACE(row.name);
        ResetEngine();
        Journal().clear();
        Scene& scene = SceneManager::activeScene();
        // Created in the reverse of the execution order, so the places seen below cannot come from
        // creation order.
        auto* after = scene.CreateGameObject("After")->AddComponent<UpdateNotes<5>>();
        auto* switcher = scene.CreateGameObject("Switcher")->AddComponent<Switcher>();
        auto* before = scene.CreateGameObject("Before")->AddComponent<UpdateNotes<-5>>();
        StepFrame(kShortFrame);
        EXPECT_THAT(TakeJournal(), ElementsAre("Before.Update", "Switcher.Update", "After.Update"));

        // Switched off between frames. The next frame walks without them, and Switcher has no
        // chore yet.
        row.setBefore(*before, false);
        row.setAfter(*after, false);
        StepFrame(kShortFrame);
        EXPECT_THAT(TakeJournal(), ElementsAre("Switcher.Update"));

        // The chore runs in Switcher's turn, between the places of Before and After. Before's turn
        // is over and it waits for the next frame, whereas After's is still to come.
        switcher->chore = [&]
        {
            row.setBefore(*before, true);
            row.setAfter(*after, true);
        };
        StepFrame(kShortFrame);
        EXPECT_THAT(TakeJournal(), ElementsAre("Switcher.Update", "After.Update")) << "Before's place is passed";
        StepFrame(kShortFrame);
        EXPECT_THAT(TakeJournal(), ElementsAre("Before.Update", "Switcher.Update", "After.Update"));

        // Off and on again within one walk, before the walk could drop it: visited once, in its place.
        switcher->chore = [&]
        {
            // The place must neither be lost nor taken twice: a second entry for After would show
            // up as an extra "After.Update" below.
            row.setAfter(*after, false);
            row.setAfter(*after, true);
        };
        StepFrame(kShortFrame);
        EXPECT_THAT(TakeJournal(), ElementsAre("Before.Update", "Switcher.Update", "After.Update"));
    }
}

// The same for a behaviour whose Start is due: enabled by an earlier Start, it starts in the same walk.
TEST_F(SceneLifecycle, ABehaviourEnabledByAnEarlierStartStartsInTheSameWalk)
{
    class Enabler : public Behaviour
    {
    public:
        Behaviour* target = nullptr;
        int ExecutionOrder() const override { return -1; }

    protected:
        void Start() override
        {
            Journal().push_back("Enabler.Start");
            // Calls Later's OnEnable before it returns, and Later's Start then becomes due while
            // the Start walk is still on its way to it.
            target->SetEnabled(true);
        }
    };
    Scene& scene = SceneManager::activeScene();
    Recorder* later = scene.CreateGameObject("Later")->AddComponent<Recorder>();
    // Later has woken and been enabled inside AddComponent by now, so this also notes an
    // OnDisable. The TakeJournal below drops those entries.
    later->SetEnabled(false);
    // Created second, but order -1 puts its Start ahead of Later's, which the same-walk case
    // depends on.
    scene.CreateGameObject("Enabler")->AddComponent<Enabler>()->target = later;
    TakeJournal();
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(),
                ElementsAre("Enabler.Start", "Later.OnEnable", "Later.Start", "Later.Update", "Later.LateUpdate"));
}

TEST_F(SceneLifecycle, FocusAndQuitReachEnabledActiveBehavioursOnly)
{
    SceneManager::activeScene().CreateGameObject("On")->AddComponent<Recorder>();
    SceneManager::activeScene().CreateGameObject("Off")->AddComponent<Recorder>()->SetEnabled(false);
    GameObject* hidden = SceneManager::activeScene().CreateGameObject("Hidden");
    hidden->AddComponent<Recorder>();
    // The recorder on Hidden stays enabled and just its object is inactive, while Off is the other
    // way round. Either one alone is enough to keep the messages away.
    hidden->SetActive(false);
    TakeJournal();

    SceneManager::SendFocusChanged(false);
    SceneManager::SendFocusChanged(true);
    SceneManager::SendQuit();
    // The entries are there without a frame being stepped: the Send calls reach the behaviours
    // directly.
    EXPECT_THAT(TakeJournal(), ElementsAre("On.Focus(false)", "On.Focus(true)", "On.Quit"));
}

TEST_F(SceneLifecycle, AnExceptionInACallbackIsLoggedAndTheWalkGoesOn)
{
    class Throwing : public Behaviour
    {
    protected:
        void Update() override { throw std::runtime_error("bad tuning"); }
    };
    // Created before After, so the exception is thrown while After's Update is still to come and
    // would be lost if the walk stopped.
    SceneManager::activeScene().CreateGameObject("Broken")->AddComponent<Throwing>();
    SceneManager::activeScene().CreateGameObject("After")->AddComponent<Recorder>();
    TakeJournal();

    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("After.Start", "After.Update", "After.LateUpdate"));
    // An assertion that ends the test, because the lines below read errors[0]. One frame gives one
    // failing Update and so one error.
    ASSERT_EQ(errors.size(), 1u);
    // The message must carry the callback, the object's name and the exception's own text, enough
    // to find the failing behaviour from the log.
    EXPECT_NE(errors[0].find("Update on object \"Broken\" failed: bad tuning"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Throwing"), std::string::npos) << "names the behaviour's type: " << errors[0];
}

} // namespace
