/*
 * Runs the entity-side physics systems in a small real world and checks what game code would see:
 * contact events, impulses, body positions and ray casts. A test builds entities through
 * PhysicsScene, steps frames, then reads components, the physics world or what the recorder wrote
 * down. In each fixed step bodies are built from components, stepped, exported back to components
 * and turned into events before the recorder looks. Writes made between frames therefore show up
 * in physics only after another step. Expected step numbers and positions are worked out by hand
 * from the step length, so changing it means working them out again.
 */
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/ecs/Buffer.h"
#include "engine/ecs/Markers.h"
#include "engine/ecs/Transforms.h"
#include "engine/ecs/World.h"
#include "engine/physics/BuildPhysicsWorldSystem.h"
#include "engine/physics/ExportPhysicsWorldSystem.h"
#include "engine/physics/PhysicsImpulse.h"
#include "engine/physics/StatefulEventsSystem.h"
#include "engine/physics/StepPhysicsWorldSystem.h"

#include "EventTimeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Engine;

// Seconds in one fixed step, and also the default frame length, so a frame normally holds exactly
// one step. Timelines such as "Enter@39" depend on it.
constexpr float kStep = 0.02f;

using Timeline = PhysicsTest::EventTimeline;

// Stands where the game's own event readers stand, right after the event fill, and writes down what
// chosen owners find in their buffers at every fixed step.
class EventRecorder final : public System
{
public:
    // One owner and other pair to follow. `heard` gathers the state of each matching event by step
    // number. `firstCollision` holds a copy, because the buffer it came from is filled again at
    // later steps; trigger watches leave it empty.
    struct Watch
    {
        Entity owner;
        Entity other;
        Timeline heard;
        std::optional<StatefulCollisionEvent> firstCollision;
    };

    // Watches are read back by position, in the order they were added: the first call fills
    // triggers[0], the second triggers[1]. Add them before stepping, since earlier steps are not
    // recorded afterwards.
    void WatchTriggers(Entity owner, Entity other) { triggers.push_back(Watch{owner, other, {}, {}}); }
    void WatchCollisions(Entity owner, Entity other) { collisions.push_back(Watch{owner, other, {}, {}}); }

    std::vector<Watch> triggers;
    std::vector<Watch> collisions;
    // Fixed steps seen so far. It is raised before recording, so the first step is number 1, and
    // it counts steps rather than frames: 75 frames of two steps end at 150.
    int step = 0;

protected:
    void OnUpdate() override
    {
        ++step;
        for (Watch& watch : triggers)
        {
            Record<StatefulTriggerEvent>(watch);
        }
        for (Watch& watch : collisions)
        {
            Record<StatefulCollisionEvent>(watch);
        }
    }

private:
    // Works for both event types, as both have entityA, State and GetOtherEntity. An owner without
    // the buffer, for example one destroyed during the test, adds nothing for that step, which
    // leaves a gap in its timeline instead of a failure.
    template <class Event>
    void Record(Watch& watch)
    {
        const Buffer<Event>* events = Entities().TryGet<Buffer<Event>>(watch.owner);
        if (events == nullptr)
        {
            return;
        }
        for (const Event& event : *events)
        {
            // Checked before the filter on the other entity, so that it covers contacts nobody
            // watches too. Events in a buffer must name the buffer's owner first, or readers would
            // mix up the two sides.
            EXPECT_EQ(event.entityA, watch.owner) << "step " << step << ": an event in another entity's buffer";
            if (event.GetOtherEntity(watch.owner) != watch.other)
            {
                continue;
            }
            watch.heard.Add(step, event.State);
            // Trigger events have no contact point or normal to keep, and `firstCollision` cannot
            // hold one, so this branch has to be dropped at compile time for them.
            if constexpr (std::is_same_v<Event, StatefulCollisionEvent>)
            {
                if (!watch.firstCollision)
                {
                    watch.firstCollision = event;
                }
            }
        }
    }
};

// Runs a callback in the default group of one chosen frame: a game system writing components after the
// fixed-step group.
class FrameScript final : public System
{
public:
    int frame = 0;
    // The frame counter is 1 in the first frame, so -1 never matches and an unset script does
    // nothing. A match happens in one frame at most, so the action runs once.
    int runAtFrame = -1;
    std::function<void(EntityManager&)> action;

protected:
    void OnUpdate() override
    {
        if (++frame == runAtFrame && action)
        {
            action(Entities());
        }
    }
};

// A world with the physics systems in the fixed-step group in the game's order, the recorder after them
// and the script in the default group, stepped frame by frame.
class PhysicsScene
{
public:
    // The order of the Add calls follows the data: build, step, export, events, then the recorder,
    // which would otherwise read the buffers of the step before. The check here is an EXPECT
    // because the ASSERT macros return from the function, which a constructor does not allow.
    PhysicsScene()
    {
        world.FixedStepGroup().SetTimestep(kStep);
        world.FixedStepGroup().Add<BuildPhysicsWorldSystem>();
        world.FixedStepGroup().Add<StepPhysicsWorldSystem>();
        world.FixedStepGroup().Add<ExportPhysicsWorldSystem>();
        world.FixedStepGroup().Add<StatefulEventsSystem>();
        recorder = &world.FixedStepGroup().Add<EventRecorder>();
        script = &world.SimulationGroup().Add<FrameScript>();
        EXPECT_EQ(world.Validate(), "");
    }

    // Leaves out mass and velocity, which is what makes the body static. Glider starts from this
    // entity and adds the components that make it dynamic.
    Entity Static(PhysicsCollider collider, glm::vec3 position)
    {
        const Entity entity = entities.Create<Translation, Rotation>();
        entities.Get<Translation>(entity).Value = position;
        entities.Add(entity, std::move(collider));
        return entity;
    }

    // A dynamic body that ignores gravity and glides at `velocity`.
    Entity Glider(PhysicsCollider collider, glm::vec3 position, glm::vec3 velocity, float mass = 1.0f)
    {
        // The collider is copied here, not moved, because the mass on the next line is computed
        // from the same shape.
        const Entity entity = Static(collider, position);
        entities.Add(entity, PhysicsMass::CreateDynamic(collider, mass));
        entities.Add(entity, PhysicsVelocity{velocity, glm::vec3(0.0f)});
        entities.Add(entity, PhysicsGravityFactor{0.0f});
        return entity;
    }

    // A dynamic ball under gravity.
    Entity Ball(glm::vec3 position)
    {
        const Entity entity = Glider(PhysicsCollider::Sphere(0.5f), position, glm::vec3(0.0f));
        // Without the factor component the body takes full gravity, where Glider's factor of 0
        // cancels it.
        entities.Remove<PhysicsGravityFactor>(entity);
        return entity;
    }

    // Takes half extents, so glm::vec3(1.0f) gives a cube 2 m wide. The event buffer is added here
    // because contacts are written to entities that have one; a mover that should hear the trigger
    // needs its own.
    Entity TriggerBox(glm::vec3 halfExtents, glm::vec3 position)
    {
        PhysicsCollider collider = PhysicsCollider::Box(halfExtents);
        collider.isTrigger = true;
        const Entity entity = Static(std::move(collider), position);
        entities.AddBuffer<StatefulTriggerEvent>(entity);
        return entity;
    }

    // `frameTime` sets how many fixed steps fall into a frame: kStep gives one, 3 * kStep gives
    // three. Tests that count in steps keep the default.
    void Frames(int count, float frameTime = kStep)
    {
        for (int i = 0; i < count; ++i)
        {
            world.Update(frameTime);
        }
    }

    // The build system owns this world, so the scene must have it. Queries see the bodies of the
    // last fixed step: after changing a component, run a frame before asking.
    const EntityPhysicsWorld& Physics() const
    {
        return world.GetExistingSystem<BuildPhysicsWorldSystem>()->PhysicsWorld();
    }
    glm::vec3 PositionOf(Entity entity) { return entities.Get<Translation>(entity).Value; }
    glm::vec3 VelocityOf(Entity entity) { return entities.Get<PhysicsVelocity>(entity).Linear; }

    // `entities` is a reference taken from `world` while members are initialised, so `world` has
    // to stay declared above it. The two pointers below refer to systems held by the world's
    // groups and live as long as it does.
    World world;
    EntityManager& entities = world.Entities();
    EventRecorder* recorder = nullptr;
    FrameScript* script = nullptr;
};

// A sphere of radius 0.5 from x = -3 crosses a 2 m trigger cube at the origin at 2 m/s, 0.04 m a step.
// Contacts are seen where the bodies stood when a step began: the overlap (|x| < 1.5) starts at step 39
// and is over at step 114, however the steps fall into frames.
TEST(PhysicsSystemEvents, BodyCrossingATriggerEntersStaysAndExitsOnceAtAnyStepsPerFrame)
{
    struct Row
    {
        const char* name;
        int stepsPerFrame;
    };
    for (const Row& row : {Row{"one step a frame", 1}, Row{"two steps a frame", 2}, Row{"three steps a frame", 3}})
    {
        SCOPED_TRACE(row.name);
        PhysicsScene scene;
        const Entity trigger = scene.TriggerBox(glm::vec3(1.0f), glm::vec3(0.0f));
        const Entity mover =
            scene.Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(-3.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f));
        scene.entities.AddBuffer<StatefulTriggerEvent>(mover);
        scene.entities.AddBuffer<StatefulCollisionEvent>(mover); // a trigger contact is never a collision
        scene.recorder->WatchTriggers(mover, trigger);
        scene.recorder->WatchTriggers(trigger, mover);
        scene.recorder->WatchCollisions(mover, trigger);

        // 150 divides evenly by 1, 2 and 3, so each row runs the same 150 steps in 150, 75 or 50
        // frames and can expect the same timeline.
        scene.Frames(150 / row.stepsPerFrame, kStep * float(row.stepsPerFrame));

        EXPECT_EQ(scene.world.FixedStepGroup().StepsLastFrame(), row.stepsPerFrame);
        EXPECT_EQ(scene.recorder->step, 150);
        // Step n begins with the ball at -3 + 0.04 * (n - 1). Step 38 begins at -1.52, still
        // outside, and step 39 at -1.48, inside. Step 113 begins at 1.48 and step 114 at 1.52, so
        // the last Stay is 113 and the Exit follows at 114.
        EXPECT_EQ(scene.recorder->triggers[0].heard.Text(), "Enter@39 Stay@40-113 Exit@114");
        EXPECT_EQ(scene.recorder->triggers[1].heard.Text(), "Enter@39 Stay@40-113 Exit@114");
        EXPECT_EQ(scene.recorder->collisions[0].heard.Text(), "");
        // The export carried the body along: 150 steps at 2 m/s, never pushed by the trigger.
        EXPECT_NEAR(scene.PositionOf(mover).x, 3.0f, 1e-3f);
        EXPECT_FLOAT_EQ(scene.VelocityOf(mover).x, 2.0f);
    }
}

// The mover starts inside the trigger and never moves, so the contact can end only by the body
// leaving the world. The trigger must then hear one Exit at the next step, and a fresh Enter if
// the body returns, not a Stay carried over from before.
TEST(PhysicsSystemEvents, BodyLeavingWhileInsideGivesTheTriggerAnExit)
{
    struct Row
    {
        const char* name;
        std::function<void(EntityManager&, Entity)> leave; // after step 3
        std::function<void(EntityManager&, Entity)> back;  // after step 6, when it can come back
        const char* expected;
    };
    // Steps 1 to 3 run before `leave`, 4 to 6 after it, and 7 and 8 after `back`. That places the
    // Exit at 4 and the second Enter at 7. A destroyed entity cannot return, so its row has no
    // `back` and stays silent after the Exit.
    const Row rows[] = {
        {"destroyed", [](EntityManager& e, Entity m) { e.Destroy(m); }, nullptr, "Enter@1 Stay@2-3 Exit@4"},
        {"disabled, then enabled", [](EntityManager& e, Entity m) { e.SetEnabled(m, false); },
         [](EntityManager& e, Entity m) { e.SetEnabled(m, true); }, "Enter@1 Stay@2-3 Exit@4 Enter@7 Stay@8"},
        {"collider removed, then added back", [](EntityManager& e, Entity m) { e.Remove<PhysicsCollider>(m); },
         [](EntityManager& e, Entity m) { e.Add(m, PhysicsCollider::Sphere(0.5f)); },
         "Enter@1 Stay@2-3 Exit@4 Enter@7 Stay@8"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicsScene scene;
        const Entity trigger = scene.TriggerBox(glm::vec3(1.0f), glm::vec3(0.0f));
        const Entity mover = scene.Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(0.0f));
        scene.entities.AddBuffer<StatefulTriggerEvent>(mover);
        scene.recorder->WatchTriggers(trigger, mover);

        scene.Frames(3);
        // Proves that the mover's own buffer held the contact before it left. Without this, the
        // emptiness check below could pass on a buffer that was never filled.
        ASSERT_EQ(scene.entities.GetBuffer<StatefulTriggerEvent>(mover).size(), 1u);
        row.leave(scene.entities, mover);
        scene.Frames(3);
        EXPECT_FALSE(scene.Physics().Contains(mover));
        // The destroyed mover has no buffer left to inspect, hence the pointer test. In the other
        // two rows the entity keeps its buffer, and the old contact must not linger there while
        // its body is gone.
        if (const auto* left = scene.entities.TryGet<Buffer<StatefulTriggerEvent>>(mover))
        {
            EXPECT_TRUE(left->empty()) << "a body out of the world keeps no contacts";
        }
        if (row.back)
        {
            row.back(scene.entities, mover);
        }
        scene.Frames(2);

        EXPECT_EQ(scene.recorder->triggers[0].heard.Text(), row.expected);
    }
}

// Two spheres glide towards each other at 2 m/s each and meet halfway, unless their filters keep them
// apart, in which case they pass through each other.
TEST(PhysicsSystemEvents, DynamicBodiesCollideUnlessTheirFiltersKeepThemApart)
{
    struct Row
    {
        const char* name;
        CollisionFilter left;
        CollisionFilter right;
        bool collide;
    };
    // The filter values are the layers a body is on, the layers it meets, and a group. Layers must
    // agree from both sides: in the third row the left body meets everything, but the right one
    // meets only layer 2 and the left is on layer 1, so there is no contact. A shared group other
    // than 0 decides before the layers do: negative keeps the pair apart, positive makes it
    // collide.
    const Row rows[] = {
        {"every layer", CollisionFilter{}, CollisionFilter{}, true},
        {"two layers that meet only themselves", CollisionFilter{1u, 1u, 0}, CollisionFilter{2u, 2u, 0}, false},
        {"only one side meets the other", CollisionFilter{1u, ~0u, 0}, CollisionFilter{2u, 2u, 0}, false},
        {"a shared negative group", CollisionFilter{~0u, ~0u, -4}, CollisionFilter{~0u, ~0u, -4}, false},
        {"a shared positive group over apart layers", CollisionFilter{1u, 1u, 3}, CollisionFilter{2u, 2u, 3}, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PhysicsScene scene;
        PhysicsCollider leftShape = PhysicsCollider::Sphere(0.5f);
        leftShape.filter = row.left;
        PhysicsCollider rightShape = PhysicsCollider::Sphere(0.5f);
        rightShape.filter = row.right;
        const Entity left = scene.Glider(leftShape, glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 0.0f));
        const Entity right = scene.Glider(rightShape, glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(-2.0f, 0.0f, 0.0f));
        scene.entities.AddBuffer<StatefulCollisionEvent>(left);
        scene.entities.AddBuffer<StatefulCollisionEvent>(right);
        scene.recorder->WatchCollisions(left, right);
        scene.recorder->WatchCollisions(right, left);

        // The centres start 4 m apart and close in at 4 m/s, so the surfaces meet after 3 m, in
        // 0.75 s or about 38 steps. After 60 steps a pair that passes through has travelled 2.4 m
        // each and stands at 0.4 and -0.4, clearly swapped.
        scene.Frames(60);

        const EventRecorder::Watch& leftHeard = scene.recorder->collisions[0];
        const EventRecorder::Watch& rightHeard = scene.recorder->collisions[1];
        EXPECT_EQ(leftHeard.heard.Text(), rightHeard.heard.Text());
        if (!row.collide)
        {
            EXPECT_EQ(leftHeard.heard.Text(), "");
            EXPECT_GT(scene.PositionOf(left).x, scene.PositionOf(right).x) << "they pass through each other";
            continue;
        }
        ASSERT_TRUE(leftHeard.firstCollision.has_value());
        ASSERT_TRUE(rightHeard.firstCollision.has_value());
        EXPECT_EQ(leftHeard.firstCollision->State, EventState::Enter);
        EXPECT_EQ(leftHeard.heard.Text().rfind("Enter@", 0), 0u) << leftHeard.heard.Text();
        // Both buffers describe the same contact, each from its owner's side, so the normal
        // changes sign between them: +X for the left sphere, -X for the right one.
        EXPECT_NEAR(leftHeard.firstCollision->normal.x, 1.0f, 1e-3f) << "from the owner towards the other";
        EXPECT_NEAR(rightHeard.firstCollision->normal.x, -1.0f, 1e-3f);
        EXPECT_NEAR(leftHeard.firstCollision->point.x, 0.0f, 0.1f);
        EXPECT_LT(scene.PositionOf(left).x, scene.PositionOf(right).x) << "they did not pass";
    }
}

// The buffer lists the other bodies by entity, not by when they arrived.
TEST(PhysicsSystemEvents, EventsComeInEntityOrder)
{
    PhysicsScene scene;
    const Entity trigger = scene.TriggerBox(glm::vec3(2.0f), glm::vec3(0.0f));
    // Holds an index lower than that of `first`. Destroying it frees that index for `second`, so
    // creation order and entity order differ. Otherwise the two orders would look the same and the
    // test would prove nothing.
    const Entity placeholder = scene.entities.Create();
    const Entity first = scene.Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f));
    scene.entities.Destroy(placeholder);
    const Entity second = scene.Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(-1.0f, 0.0f, 0.0f), glm::vec3(0.0f));
    ASSERT_LT(second, first) << "the later entity took the freed, lower index";

    // Both spheres lie inside the 4 m cube from the start, so one step gives two Enter events at
    // once. They stand 2 m apart and do not touch each other.
    scene.Frames(1);

    const Buffer<StatefulTriggerEvent>& events = scene.entities.GetBuffer<StatefulTriggerEvent>(trigger);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].entityB, second);
    EXPECT_EQ(events[1].entityB, first);
    for (const StatefulTriggerEvent& event : events)
    {
        EXPECT_EQ(event.entityA, trigger);
        EXPECT_EQ(event.State, EventState::Enter);
    }
}

// A template's buffers travel with its copies and keep naming the copies' own entities.
TEST(PhysicsSystemEvents, InstantiatingATemplateRemapsItsEventsAndOnlyTheCopyHasABody)
{
    PhysicsScene scene;
    EntityManager& entities = scene.entities;
    const Entity root = scene.Static(PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(0.0f));
    const Entity part = entities.Create<Translation>();
    const Entity outsider = entities.Create();
    // Each buffer reference in this setup is finished with before the next component is added or
    // the template is copied, so none is held across a change to the entity's components. Keep
    // that order when adding to the setup.
    auto& group = entities.AddBuffer<LinkedEntityGroup>(root);
    group.push_back({root});
    group.push_back({part});
    entities.Add<Prefab>(root);
    entities.Add<Prefab>(part);
    auto& events = entities.AddBuffer<StatefulTriggerEvent>(root);
    // The first event names two members of the group and the second one member and one outsider,
    // so the copy shows both cases: group members are replaced by their copies, other entities are
    // kept.
    events.push_back(StatefulTriggerEvent{0, 0, EventState::Stay, root, part});
    events.push_back(StatefulTriggerEvent{0, 0, EventState::Stay, root, outsider});
    auto& touches = entities.AddBuffer<StatefulCollisionEvent>(root);
    // Here the root is the second entity of the event, so the remapping is checked on that side as
    // well.
    touches.push_back(StatefulCollisionEvent{0, 0, EventState::Enter, {}, {}, part, root});

    const Entity copy = entities.Instantiate(root);
    // The copied group keeps the template's order: entry 0 is the root's copy and entry 1 the
    // part's.
    const Entity copiedPart = entities.GetBuffer<LinkedEntityGroup>(copy)[1].Value;
    const Buffer<StatefulTriggerEvent>& copied = entities.GetBuffer<StatefulTriggerEvent>(copy);
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[0].entityA, copy);
    EXPECT_EQ(copied[0].GetOtherEntity(copy), copiedPart);
    EXPECT_EQ(copied[1].GetOtherEntity(copy), outsider) << "entities outside the group stay as they were";
    EXPECT_EQ(entities.GetBuffer<StatefulCollisionEvent>(copy)[0].GetOtherEntity(copiedPart), copy);

    // The copy is the one entity here that has a collider and is not a prefab, so it touches
    // nothing. Its copied Stay events must vanish in the first fill, without leaving Exit events
    // for contacts that never existed in this world.
    scene.Frames(1);
    EXPECT_FALSE(scene.Physics().Contains(root));
    EXPECT_TRUE(scene.Physics().Contains(copy));
    EXPECT_TRUE(entities.GetBuffer<StatefulTriggerEvent>(copy).empty()) << "the fill replaced the copied events";
}

// Exercises the overload that takes the components directly, with no world or step. A mass of 2
// has inverse 0.5, so an impulse of 10 adds 5 m/s. An inverse mass of 0 lets no impulse through.
TEST(PhysicsImpulse, ChangesTheVelocityByImpulseTimesInverseMass)
{
    struct Row
    {
        const char* name;
        float inverseMass;
        glm::vec3 impulse;
        glm::vec3 expected;
    };
    const glm::vec3 start(1.0f, 2.0f, 3.0f);
    const float nan = std::nanf("");
    for (const Row& row : {Row{"10 on a mass of 2", 0.5f, glm::vec3(10.0f, 0.0f, 0.0f), start + glm::vec3(5.0f, 0, 0)},
                           Row{"kinematic mass", 0.0f, glm::vec3(10.0f, 4.0f, 0.0f), start},
                           Row{"not finite", 0.5f, glm::vec3(nan, 0.0f, 0.0f), start}})
    {
        SCOPED_TRACE(row.name);
        PhysicsVelocity velocity{start, glm::vec3(0.0f)};
        PhysicsImpulse::ApplyLinear(velocity, PhysicsMass{row.inverseMass, glm::vec3(1.0f)}, row.impulse);
        // The exact comparison also catches a NaN that slipped into the velocity, since NaN equals
        // nothing. An impulse that is not finite must leave all three components as they were.
        EXPECT_EQ(velocity.Linear, row.expected);
    }
}

// A knock-back written between steps is what the body flies with from the next step on.
TEST(PhysicsImpulse, AnImpulseOnAnEntityReachesItsBody)
{
    PhysicsScene scene;
    const Entity target = scene.Glider(PhysicsCollider::Sphere(0.5f), glm::vec3(0.0f), glm::vec3(0.0f), 2.0f);
    // Has a velocity but no mass, so there is nothing to divide the impulse by. The call must
    // return false and leave the velocity at zero.
    const Entity still = scene.entities.Create<PhysicsVelocity>();
    scene.Frames(1);

    EXPECT_TRUE(PhysicsImpulse::ApplyLinear(scene.entities, target, glm::vec3(10.0f, 0.0f, 0.0f)));
    EXPECT_EQ(scene.VelocityOf(target), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(PhysicsImpulse::ApplyLinear(scene.entities, still, glm::vec3(10.0f, 0.0f, 0.0f))) << "no mass";
    EXPECT_EQ(scene.VelocityOf(still), glm::vec3(0.0f));

    // The velocity component was changed at once, before any step ran. These ten steps show that
    // the body takes it over: 5 m/s for 0.2 s is 1 m, and the export does not write the old
    // velocity back.
    scene.Frames(10);
    EXPECT_FLOAT_EQ(scene.VelocityOf(target).x, 5.0f);
    EXPECT_NEAR(scene.PositionOf(target).x, 10 * kStep * 5.0f, 1e-4f);
}

// A coin flying to a shop: kinematic with its velocity cleared at every step, so it neither falls nor
// drifts, and goes exactly where its system puts it.
TEST(PhysicsSystemBodies, KinematicOverrideHoldsABodyStillUnderGravity)
{
    PhysicsScene scene;
    const Entity held = scene.Ball(glm::vec3(0.0f, 5.0f, 0.0f));
    // A starting velocity both sideways and upwards, so that a body that was merely freed from
    // gravity would still drift and fail the test.
    scene.entities.Get<PhysicsVelocity>(held).Linear = glm::vec3(1.0f, 2.0f, 0.0f);
    scene.entities.Add(held, PhysicsMassOverride{true, true});
    const Entity free = scene.Ball(glm::vec3(3.0f, 5.0f, 0.0f));

    scene.Frames(50);
    EXPECT_EQ(scene.PositionOf(held), glm::vec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(scene.VelocityOf(held), glm::vec3(0.0f));
    // Fifty steps are one second, in which free fall covers about 4.9 m. The factor 0.9 asks for
    // at least 4.4 m, so the check does not depend on how the step integrates.
    EXPECT_LT(scene.PositionOf(free).y, 5.0f - 0.5f * 9.81f * 0.9f) << "the same ball without the override falls";

    // Holding still must not mean being pinned to the first place: a position written from outside
    // is taken over and kept exactly, with no velocity made up from the jump.
    scene.entities.Get<Translation>(held).Value = glm::vec3(1.0f, 6.0f, 0.0f);
    scene.Frames(5);
    EXPECT_EQ(scene.PositionOf(held), glm::vec3(1.0f, 6.0f, 0.0f));
    EXPECT_EQ(scene.VelocityOf(held), glm::vec3(0.0f));
}

// A system of the default group teleports a falling ball; the next step starts from there and the ball
// keeps falling with the velocity it had.
TEST(PhysicsSystemBodies, ATranslationWrittenBySystemMovesTheBodyThere)
{
    PhysicsScene scene;
    const Entity ball = scene.Ball(glm::vec3(0.0f, 50.0f, 0.0f));
    const glm::quat turned = Math::AngleAxis(90.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    // The script runs after the fixed steps of frame 10, so no step follows it within that frame
    // and the position can be compared exactly below.
    scene.script->runAtFrame = 10;
    scene.script->action = [&](EntityManager& entities)
    {
        entities.Get<Translation>(ball).Value = glm::vec3(10.0f, 20.0f, 0.0f);
        entities.Get<Rotation>(ball).Value = turned;
    };
    scene.Frames(10);
    ASSERT_EQ(scene.PositionOf(ball), glm::vec3(10.0f, 20.0f, 0.0f));
    const float fallingSpeed = scene.VelocityOf(ball).y;
    ASSERT_NEAR(fallingSpeed, -9.81f * 10 * kStep, 1e-3f);

    scene.Frames(1);
    const glm::vec3 position = scene.PositionOf(ball);
    EXPECT_FLOAT_EQ(position.x, 10.0f);
    EXPECT_FLOAT_EQ(position.z, 0.0f);
    // A step changes the velocity first and then moves with the new one. After ten steps the ball
    // falls at 1.962 m/s; the next makes it 2.1582 m/s, which is 0.0432 m in 0.02 s, so it ends
    // near y = 19.957.
    EXPECT_NEAR(position.y, 20.0f + (fallingSpeed - 9.81f * kStep) * kStep, 1e-4f);
    EXPECT_NEAR(scene.VelocityOf(ball).y, fallingSpeed - 9.81f * kStep, 1e-4f);
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared, not its sign.
    EXPECT_NEAR(std::abs(glm::dot(scene.entities.Get<Rotation>(ball).Value, turned)), 1.0f, 1e-5f);
}

// A static body has no velocity to carry it, so moving its Translation has to be enough to move
// it. The ray along +Z must first hit and then miss, which shows that nothing stays behind at the
// old place.
TEST(PhysicsSystemBodies, MovingAStaticColliderMovesItsBody)
{
    PhysicsScene scene;
    const Entity wall = scene.Static(PhysicsCollider::Box(glm::vec3(0.5f)), glm::vec3(0.0f, 0.0f, 5.0f));
    scene.Frames(1);
    ASSERT_TRUE(scene.Physics().CastRay(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f)).has_value());

    scene.entities.Get<Translation>(wall).Value = glm::vec3(0.0f, 0.0f, -5.0f);
    scene.Frames(1);
    EXPECT_FALSE(scene.Physics().CastRay(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f)).has_value());
    const auto hit = scene.Physics().CastRay(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -10.0f));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->entity, wall);
    EXPECT_NEAR(hit->point.z, -4.5f, 1e-4f);
}

// A work trigger is a child of its building: its body stands where the parent chain puts it, before
// the transform system has run for it.
TEST(PhysicsSystemBodies, AChildBodyStandsWhereItsParentsPutIt)
{
    PhysicsScene scene;
    // The building has no collider and so no body of its own; it only supplies the transform its
    // child is placed with.
    const Entity building = scene.entities.Create<Translation, Rotation, Scale>();
    scene.entities.Get<Translation>(building).Value = glm::vec3(10.0f, 0.0f, 0.0f);
    scene.entities.Get<Rotation>(building).Value = Math::AngleAxis(90.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    scene.entities.Get<Scale>(building).Value = 2.0f;
    const Entity trigger = scene.TriggerBox(glm::vec3(0.5f), glm::vec3(0.0f, 0.0f, 2.5f));
    scene.entities.Add(trigger, Parent{building});

    scene.Frames(1);

    const auto hit = scene.Physics().CastRay(glm::vec3(15.0f, 5.0f, 0.0f), glm::vec3(15.0f, -5.0f, 0.0f));
    ASSERT_TRUE(hit.has_value()) << "+Z turned 90 degrees about Y is +X: 10 + 2 * 2.5";
    EXPECT_EQ(hit->entity, trigger);
    // The top is at 0.5, not 1: the parent's scale of 2 stretches the child's offset from 2.5 to 5
    // but leaves the size of its box alone.
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
}

// Boxes at x = 2, 4, 6 of every kind: a static wall, a trigger, a dynamic crate, each on its own layer.
TEST(PhysicsSystemRayCasts, AllHitsNameTheEntitiesNearestFirst)
{
    PhysicsScene scene;
    PhysicsCollider wallShape = PhysicsCollider::Box(glm::vec3(0.5f));
    wallShape.filter.belongsTo = 1u;
    PhysicsCollider triggerShape = wallShape;
    triggerShape.filter.belongsTo = 2u;
    triggerShape.isTrigger = true;
    PhysicsCollider crateShape = wallShape;
    crateShape.filter.belongsTo = 4u;
    // Created from far to near, against the order the ray meets them, so a result left in creation
    // order would fail.
    const Entity crate = scene.Glider(crateShape, glm::vec3(6.0f, 0.0f, 0.0f), glm::vec3(0.0f));
    const Entity trigger = scene.Static(triggerShape, glm::vec3(4.0f, 0.0f, 0.0f));
    const Entity wall = scene.Static(wallShape, glm::vec3(2.0f, 0.0f, 0.0f));
    scene.Frames(1);

    const glm::vec3 from(0.0f);
    const glm::vec3 to(10.0f, 0.0f, 0.0f);
    const std::vector<RaycastHit> hits = scene.Physics().CastRayAll(from, to);
    ASSERT_EQ(hits.size(), 3u);
    const Entity expected[] = {wall, trigger, crate};
    for (size_t i = 0; i < hits.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].entity, expected[i]);
        EXPECT_EQ(hits[i].id, EntityPhysicsWorld::BodyIdOf(expected[i]));
        // The near faces are at x = 1.5, 3.5 and 5.5. On a ray 10 m long these are the fractions
        // 0.15, 0.35 and 0.55. The normal points back towards the start of the ray.
        EXPECT_NEAR(hits[i].point.x, 1.5f + 2.0f * float(i), 1e-4f);
        EXPECT_NEAR(hits[i].fraction, 0.15f + 0.2f * float(i), 1e-5f);
        EXPECT_NEAR(hits[i].normal.x, -1.0f, 1e-4f);
    }
    EXPECT_EQ(scene.Physics().CastRay(from, to)->entity, wall);

    // The ray stands on all layers but meets only layer 4, so the nearer wall and trigger are
    // passed over instead of blocking it.
    const CollisionFilter onlyCrates{~0u, 4u, 0};
    const std::vector<RaycastHit> crates = scene.Physics().CastRayAll(from, to, onlyCrates);
    ASSERT_EQ(crates.size(), 1u);
    EXPECT_EQ(crates[0].entity, crate);

    scene.entities.SetEnabled(wall, false);
    scene.Frames(1);
    EXPECT_EQ(scene.Physics().CastRay(from, to)->entity, trigger) << "a hidden entity has left the world";
}

// Builds its own World, because PhysicsScene would add the build system whose absence is tested.
// Three updates must produce a single error that names the missing system, so a wrong setup does
// not flood the log at every step.
TEST(PhysicsSystems, WithoutTheBuildSystemTheOthersReportItOnce)
{
    std::vector<std::string> errors;
    Log::SetSink(
        [&errors](LogLevel level, std::string_view message)
        {
            if (level == LogLevel::Error)
            {
                errors.emplace_back(message);
            }
        });
    World world;
    world.FixedStepGroup().SetTimestep(kStep);
    world.FixedStepGroup().Add<StepPhysicsWorldSystem>();
    for (int i = 0; i < 3; ++i)
    {
        world.Update(kStep);
    }
    // The sink writes to a local vector, so it is taken out before the ASSERT below can leave the
    // function.
    Log::SetSink(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("BuildPhysicsWorldSystem"), std::string::npos) << errors[0];
}

} // namespace
