/*
 * Pins down when a destroyed object or behaviour really goes, in which order its callbacks run and
 * what a Ref to it reports afterwards. Recorders write their callbacks to the shared journal, the
 * tests step frames on the fixture's runtime, and TakeJournal empties the journal so that an
 * expectation covers just the steps since the last one. Called outside a walk, Destroy has done
 * its work when it returns; called from a callback, it waits for the end of the running phase.
 * Several tests turn on that difference.
 */
#include "Recorder.h"
#include "SceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

class Destruction : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // The journal is a function-local static that outlives each test, so entries left by an
        // earlier one would show up in the first expectation here.
        Journal().clear();
    }

    GameObject* Create(const char* name, GameObject* parent = nullptr)
    {
        return SceneManager::activeScene().CreateGameObject(name, parent ? &parent->transform() : nullptr);
    }
};

// Destroys its target from Update and records whether the target is still there during the rest of the walk.
class Killer : public OrderedRecorder<-1>
{
public:
    Ref<GameObject> target;
    bool targetAliveAfterRequest = false;

protected:
    void Update() override
    {
        Note("Update");
        Destroy(target.Get());
        // Read inside the same callback, right after the request: the Ref must still hold, because
        // the object is not removed until the phase ends.
        targetAliveAfterRequest = static_cast<bool>(target);
    }
};

TEST_F(Destruction, ADestroyDuringAWalkWaitsForTheEndOfThePhase)
{
    GameObject* victim = Create("Victim");
    victim->AddComponent<Recorder>();
    // Created second but with order -1, the killer updates first. The victim's own Update
    // therefore comes after the request and proves that the walk still visits it.
    Killer* killer = Create("Killer")->AddComponent<Killer>();
    const Ref<GameObject> victimRef(victim);
    // Gets both Starts out of the way. The target is still empty, so Killer passes null to Destroy
    // in this frame.
    StepFrame(kShortFrame);
    TakeJournal();
    killer->target = victim;

    // Two short frames make 2/128 = 0.0156 s, less than the fixed step of 0.02 s, so no
    // FixedUpdate appears in the list.
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("Killer.Update", "Victim.Update", "Victim.OnDisable", "Victim.OnDestroy",
                                           "Killer.LateUpdate"))
        << "the victim finishes the walk, then goes before the next phase";
    EXPECT_TRUE(killer->targetAliveAfterRequest);
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 1u);
}

TEST_F(Destruction, AnObjectCanDestroyItselfInItsOwnUpdate)
{
    class SelfDestruct : public Recorder
    {
    protected:
        void Update() override
        {
            Destroy(&gameObject());
            // Note reads the object's name, so this line also shows that the object is still
            // usable after it has asked for its own end.
            Note("still running");
        }
    };
    const Ref<GameObject> object(Create("Bomb"));
    object->AddComponent<SelfDestruct>();
    Create("Other")->AddComponent<Recorder>();
    TakeJournal();

    StepFrame(kShortFrame);
    // This Update override does not call the base, so there is no "Bomb.Update". Bomb also has no
    // LateUpdate entry, because it goes between the two phases.
    EXPECT_THAT(TakeJournal(), ElementsAre("Bomb.Start", "Other.Start", "Bomb.still running", "Other.Update",
                                           "Bomb.OnDisable", "Bomb.OnDestroy", "Other.LateUpdate"));
    EXPECT_FALSE(object);
}

TEST_F(Destruction, AHierarchyGoesDisableFirstThenDestroyParentBeforeChildren)
{
    GameObject* root = Create("Root");
    root->AddComponent<Recorder>();
    GameObject* child = Create("Child", root);
    child->AddComponent<Recorder>();
    GameObject* sleeping = Create("Sleeping", root);
    sleeping->SetActive(false);
    sleeping->AddComponent<Recorder>(); // never woke: no callbacks at all
    Create("Grandchild", child)->AddComponent<Recorder>();
    const Ref<GameObject> grandchild(child->transform().GetChild(0)->gameObject());
    const Ref<Recorder> childRecorder(child->GetComponent<Recorder>());
    // Copied out beforehand, so that it can still be asked once the child no longer exists.
    const CancellationToken childToken = child->DestroyCancellationToken();
    TakeJournal();

    Destroy(root);
    // The hierarchy is passed over twice, parents first each time, so no OnDestroy runs while a
    // behaviour further down is still enabled. Sleeping adds no entry.
    EXPECT_THAT(TakeJournal(), ElementsAre("Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable",
                                           "Root.OnDestroy", "Child.OnDestroy", "Grandchild.OnDestroy"));
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(childRecorder);
    EXPECT_TRUE(childToken.IsCancellationRequested());
    // Sleeping is counted too: an inactive child goes with its root although none of its callbacks
    // ran.
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
}

TEST_F(Destruction, DestroyingABehaviourLeavesItsObject)
{
    GameObject* object = Create("Object");
    Recorder* recorder = object->AddComponent<Recorder>();
    const Ref<Recorder> ref(recorder);
    TakeJournal();

    Destroy(recorder);
    EXPECT_THAT(TakeJournal(), ElementsAre("Object.OnDisable", "Object.OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // No frame has run yet, so the recorder's Start was still due when it was destroyed. This
    // frame shows that neither the Start nor an Update comes after all.
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), IsEmpty());
}

TEST_F(Destruction, ADelayedDestroyCountsGameTime)
{
    GameObject* object = Create("Timed");
    object->AddComponent<Recorder>();
    const Ref<GameObject> ref(object);
    // Two short frames of game time: the journal stays free of FixedUpdate.
    Destroy(object, 2.0f * kShortFrame);
    StepFrame(kShortFrame); // game time: one frame
    // Ten paused frames are 10/128 s of real time, five times the delay. A delay counted in real
    // time would have removed the object by the check below.
    Time::SetTimeScale(0.0f);
    for (int frame = 0; frame < 10; ++frame)
    {
        StepFrame(kShortFrame); // paused: game time stays
    }
    EXPECT_TRUE(ref) << "a pause does not count";
    Time::SetTimeScale(1.0f);
    TakeJournal();
    StepFrame(kShortFrame); // game time: two frames, due
    // The object still gets its Update in the frame in which the delay runs out, and goes before
    // LateUpdate.
    EXPECT_THAT(TakeJournal(), ElementsAre("Timed.Update", "Timed.OnDisable", "Timed.OnDestroy"));
    EXPECT_FALSE(ref);
}

TEST_F(Destruction, ASecondRequestAndNullAreIgnored)
{
    GameObject* object = Create("Twice");
    object->AddComponent<Recorder>();
    TakeJournal();
    class DoubleKiller : public Behaviour
    {
    public:
        Ref<GameObject> target;

    protected:
        void Update() override
        {
            Destroy(target.Get());
            // The first request is still pending here, so this one meets an object already marked
            // to go. The journal must show a single OnDisable and OnDestroy.
            Destroy(target.Get());
            Destroy(static_cast<GameObject*>(nullptr));
        }
    };
    // The killer is created after Twice and so updates after it, which is why "Twice.Update"
    // stands before the destruction.
    Create("Killer")->AddComponent<DoubleKiller>()->target = object;
    StepFrame(kShortFrame);
    EXPECT_THAT(TakeJournal(), ElementsAre("Twice.Start", "Twice.Update", "Twice.OnDisable", "Twice.OnDestroy"));
    EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Destruction, ARefNeverDanglesWhenTheMemoryIsReused)
{
    // Many create/destroy rounds make the allocator hand out the same addresses again.
    std::vector<Ref<GameObject>> stale;
    for (int round = 0; round < 50; ++round)
    {
        GameObject* object = Create("Round");
        stale.emplace_back(object);
        // No walk is running, so the object is gone before the next round creates its own and its
        // memory can be handed out again.
        Destroy(object);
    }
    GameObject* live = Create("Live");
    for (const Ref<GameObject>& ref : stale)
    {
        // Must be null even if the live object now sits at the address this Ref once pointed to.
        EXPECT_EQ(ref.Get(), nullptr);
    }
    EXPECT_EQ(Ref<GameObject>(live).Get(), live);
}

TEST_F(Destruction, NothingAttachesToAnObjectBeingDestroyed)
{
    class Clinger : public Behaviour
    {
    protected:
        void OnDestroy() override
        {
            addedDuringDestroy = gameObject().AddComponent<Recorder>();
            childDuringDestroy = SceneManager::activeScene().CreateGameObject("Late child", &transform());
        }

    public:
        // A non-null start value tells "the call returned null" apart from "OnDestroy never wrote
        // here". It is only compared, never dereferenced.
        Recorder* addedDuringDestroy = reinterpret_cast<Recorder*>(1);
        GameObject* childDuringDestroy = reinterpret_cast<GameObject*>(1);
    };
    GameObject* object = Create("Dying");
    Clinger* clinger = object->AddComponent<Clinger>();
    Recorder* seenAdded = nullptr;
    GameObject* seenChild = nullptr;
    // Read the results from inside the callback's lifetime: copy them out before the object is freed.
    class Reporter : public Behaviour
    {
    public:
        Clinger* source = nullptr;
        Recorder** added = nullptr;
        GameObject** child = nullptr;

    protected:
        // Relies on Clinger's OnDestroy having run before this one; otherwise the start values
        // would be copied and the null checks below would fail.
        void OnDestroy() override
        {
            *added = source->addedDuringDestroy;
            *child = source->childDuringDestroy;
        }
    };
    Reporter* reporter = object->AddComponent<Reporter>();
    reporter->source = clinger;
    // The results go to locals of the test, which outlive both behaviours.
    reporter->added = &seenAdded;
    reporter->child = &seenChild;

    Destroy(object);
    EXPECT_EQ(seenAdded, nullptr);
    EXPECT_EQ(seenChild, nullptr);
    // One error for the refused component and one for the refused child.
    EXPECT_EQ(ErrorsContaining("being destroyed"), 2);
    EXPECT_EQ(SceneManager::activeScene().objectCount(), 0u);
}

// Notes only its Update, under its object's name; two execution orders so the lists hold two runs.
template <int Order>
class UpdateNoter : public Behaviour
{
public:
    int ExecutionOrder() const override { return Order; }

protected:
    void Update() override { Journal().push_back(gameObject().name()); }
};

TEST_F(Destruction, TheDestroyedNeverRunAgainAndTheRestKeepTheirOrder)
{
    // Enough behaviours that a few destroyed are searched for; "half" destroys so many that the lists are
    // swept instead. Every third object runs early, so each walk holds two runs in creation order.
    constexpr int kObjects = 120;
    struct Row
    {
        const char* name;
        std::vector<int> destroyed; // object indices; a negative one destroys only the behaviour of -index - 1
    };
    std::vector<int> half;
    // Takes 0, 2, 4 up to 118, which is 60 of the 120 objects, and hits both runs.
    for (int i = 0; i < kObjects; i += 2)
    {
        half.push_back(i);
    }
    const std::vector<Row> rows{
        {"the first", {0}},          {"the last", {kObjects - 1}}, {"one in each run", {3, 40}},
        {"a behaviour alone", {-8}}, {"neighbours", {10, 11, 12}}, {"half", half},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        ResetEngine();
        // The journal is not part of the runtime, so ResetEngine does not empty it.
        Journal().clear();
        std::vector<GameObject*> objects;
        for (int i = 0; i < kObjects; ++i)
        {
            GameObject* object = Create(std::to_string(i).c_str());
            if (i % 3 == 0)
            {
                object->AddComponent<UpdateNoter<-1>>();
            }
            else
            {
                object->AddComponent<UpdateNoter<1>>();
            }
            objects.push_back(object);
        }
        // One frame before the destroys, so that the behaviours have started and the lists have
        // been walked in full.
        StepFrame(kShortFrame);
        Journal().clear();

        std::vector<bool> gone(kObjects, false);
        for (int index : row.destroyed)
        {
            if (index < 0)
            {
                // -8 becomes index 7. The shift by one lets -1 stand for object 0, which a plain
                // minus sign could not express.
                GameObject* object = objects[static_cast<size_t>(-index - 1)];
                // Asking for the base class finds the noter whichever order it was made with; it
                // is the object's one behaviour.
                Destroy(object->GetComponent<Behaviour>());
                gone[static_cast<size_t>(-index - 1)] = true;
            }
            else
            {
                Destroy(objects[static_cast<size_t>(index)]);
                gone[static_cast<size_t>(index)] = true;
            }
        }
        std::vector<std::string> expected;
        // The first pass lists the multiples of three, which have order -1, and the second the
        // others. For "one in each run" that gives 0, 6, 9 up to 117, then 1, 2, 4 and so on
        // without 40.
        for (int early : {1, 0})
        {
            for (int i = 0; i < kObjects; ++i)
            {
                if (!gone[static_cast<size_t>(i)] && (i % 3 == 0) == (early == 1))
                {
                    expected.push_back(std::to_string(i));
                }
            }
        }
        // The second frame shows that the order also holds in a walk that follows the first one
        // after the destroys.
        for (int frame = 0; frame < 2; ++frame)
        {
            StepFrame(kShortFrame);
            EXPECT_EQ(TakeJournal(), expected) << "frame " << frame << " after the destroys";
        }
    }
}

} // namespace
