/*
 * Checks how particle systems emit, move, stop and draw by stepping the scene in fixed 1/8 s
 * frames and reading back counts and particle states. The Particles tests build a silent system,
 * set its public fields, call Play and advance frames, so an expected count is what was emitted so
 * far, less the particles that have outlived startLifetime. The frame that emits a particle leaves
 * it at age 0; ageing and motion begin with the next one. The last test renders a particle
 * offscreen and looks at its pixels.
 */
#include "RenderFixture.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace
{

// Frames of 1/8 s: exact in binary, so ages and cycle times add up without rounding.
constexpr float kStep = 0.125f;

class Particles : public SceneFixture
{
protected:
    // Returns a system that is stopped, empty and emitting without speed. Adding the component to
    // an active object can start it at once through playOnAwake, and clearing that flag afterwards
    // stops nothing, hence the explicit stop and clear.
    static ParticleSystem* MakeSystem(const std::string& name = "Effect", Transform* parent = nullptr)
    {
        GameObject* object = SceneManager::activeScene().CreateGameObject(name, parent);
        auto* system = object->AddComponent<ParticleSystem>();
        system->Stop(false, ParticleStopBehavior::StopEmittingAndClear);
        system->playOnAwake = false;
        system->startSpeed = 0.0f;
        return system;
    }

    static void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            StepFrame(kStep);
        }
    }
};

TEST_F(Particles, AOneShotSystemEmitsForItsDurationAndStopsPlayingWhenItsLastParticleDies)
{
    ParticleSystem* system = MakeSystem();
    system->looping = false;
    system->duration = 1.0f;
    system->rateOverTime = 16.0f; // two per frame
    // Four frames of life: the pair from frame 1 reaches 0.5 s and dies in frame 5, so from frame
    // 4 to the end of emission new pairs replace dying ones and the count holds at 8.
    system->startLifetime = 0.5f;
    system->Play();
    ASSERT_TRUE(system->isPlaying());

    Steps(4);
    EXPECT_EQ(system->particleCount(), 8);
    EXPECT_TRUE(system->isEmitting());

    // At the end of the cycle: emission over, the last four frames' particles still alive.
    Steps(4);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 8);

    // Frame 8 emitted the last pair. Three frames later it is the only one left, and the twelfth
    // frame takes it to 0.5 s, which also ends isPlaying.
    Steps(3);
    EXPECT_TRUE(system->isPlaying()) << "the last particles are 0.375 s old";
    EXPECT_EQ(system->particleCount(), 2);
    Steps(1);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);

    Steps(8);
    EXPECT_EQ(system->particleCount(), 0) << "a finished one-shot emits nothing more";
}

TEST_F(Particles, ALoopingSystemFiresItsBurstsOnceEveryCycle)
{
    ParticleSystem* system = MakeSystem();
    system->duration = 0.5f;
    system->rateOverTime = 0.0f;
    system->startLifetime = 10.0f;
    system->emissionBursts = {{0.0f, 3}, {0.25f, 1}};
    system->Play();

    Steps(1);
    EXPECT_EQ(system->particleCount(), 3) << "the burst at the start of the cycle";
    Steps(2);
    EXPECT_EQ(system->particleCount(), 4) << "the burst a quarter second in";
    Steps(1);
    EXPECT_EQ(system->particleCount(), 4) << "the cycle ends exactly at 0.5 s";
    Steps(1);
    EXPECT_EQ(system->particleCount(), 7) << "the second cycle's first burst";
    // Frames 6 to 13 finish the second cycle (+1), run the whole third (+3, +1) and open the
    // fourth (+3): 8 more, as many as two full cycles.
    Steps(8);
    EXPECT_EQ(system->particleCount(), 7 + 2 * 4);
    EXPECT_TRUE(system->isEmitting());
}

TEST_F(Particles, StoppingEndsEmissionAndClearsOnlyWhenAsked)
{
    struct Row
    {
        const char* name;
        ParticleStopBehavior behavior;
        int particlesLeft;
    };
    for (const Row& row : {Row{"stop emitting", ParticleStopBehavior::StopEmitting, 4},
                           Row{"stop and clear", ParticleStopBehavior::StopEmittingAndClear, 0}})
    {
        SCOPED_TRACE(row.name);
        ParticleSystem* system = MakeSystem(row.name);
        system->rateOverTime = 16.0f;
        system->startLifetime = 10.0f;
        system->Play();
        Steps(2);

        system->Stop(true, row.behavior);
        EXPECT_FALSE(system->isPlaying());
        EXPECT_FALSE(system->isEmitting());
        EXPECT_EQ(system->particleCount(), row.particlesLeft);
        Steps(2);
        EXPECT_EQ(system->particleCount(), row.particlesLeft) << "nothing new after the stop";

        system->Clear();
        EXPECT_EQ(system->particleCount(), 0);
    }
}

TEST_F(Particles, PlayAndStopReachChildSystemsUnlessToldNotTo)
{
    ParticleSystem* parent = MakeSystem("Parent");
    ParticleSystem* child = MakeSystem("Child", &parent->transform());
    ParticleSystem* grandchild = MakeSystem("Grandchild", &child->transform());

    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());

    // The parent is already playing here, and already stopped at the Stop() below; neither keeps
    // the call from reaching its descendants.
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());

    parent->Stop(false);
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    EXPECT_FALSE(grandchild->isPlaying());
}

TEST_F(Particles, PlayOnAwakeStartsOnEveryActivationAndDeactivationClears)
{
    GameObject* object = SceneManager::activeScene().CreateGameObject("Effect");
    // Inactive while the component is added, so the system cannot start before its rate is set and
    // the activation below is what starts it.
    object->SetActive(false);
    auto* system = object->AddComponent<ParticleSystem>();
    system->rateOverTime = 16.0f;
    EXPECT_FALSE(system->isPlaying());

    object->SetActive(true);
    EXPECT_TRUE(system->isPlaying());
    Steps(1);
    EXPECT_EQ(system->particleCount(), 2);

    object->SetActive(false);
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(Particles, ParticlesFlyFromTheEmitterAlongItsForwardAxisAndFall)
{
    ParticleSystem* system = MakeSystem();
    system->transform().SetPosition({1.0f, 2.0f, 3.0f});
    system->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    system->shapeAngle = 0.0f;
    system->startSpeed = 4.0f;
    system->gravityModifier = 1.0f;
    system->startLifetime = 10.0f;
    system->startSize = 0.3f;
    system->startColor = {1.0f, 0.5f, 0.0f, 1.0f};
    system->rateOverTime = 0.0f;
    system->emissionBursts = {{0.0f, 1}};
    system->Play();

    Steps(1);
    ASSERT_EQ(system->particleCount(), 1);
    const Particle emitted = system->particles()[0];
    EXPECT_EQ(emitted.position, glm::vec3(1.0f, 2.0f, 3.0f));
    // Turned 90 degrees about Y, forward is +X.
    EXPECT_NEAR(emitted.velocity.x, 4.0f, 1e-5f);
    EXPECT_NEAR(emitted.velocity.z, 0.0f, 1e-5f);
    EXPECT_EQ(emitted.size, 0.3f);
    EXPECT_EQ(emitted.color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));

    Steps(1);
    const Particle moved = system->particles()[0];
    // Gravity changes the velocity first and the new velocity then moves the particle. With the
    // steps swapped, y would still be 2.0 after this frame. Along x it goes from 1.0 to 1.0 + 4 *
    // 0.125 = 1.5.
    EXPECT_FLOAT_EQ(moved.velocity.y, -ParticleSystem::kGravity * kStep);
    EXPECT_FLOAT_EQ(moved.position.y, 2.0f + moved.velocity.y * kStep);
    EXPECT_NEAR(moved.position.x, 1.0f + 4.0f * kStep, 1e-5f);
    EXPECT_EQ(moved.age, kStep);
}

TEST_F(Particles, PausedGameTimeFreezesAllButUnscaledSystems)
{
    struct Row
    {
        const char* name;
        bool unscaled;
        int particlesAfterAPausedFrame;
    };
    for (const Row& row : {Row{"scaled time", false, 0}, Row{"unscaled time", true, 2}})
    {
        SCOPED_TRACE(row.name);
        // Scaled time stands still while unscaled time still advances by 1/8 s, so the second row
        // emits 16 * 0.125 = 2 particles and the first none.
        Time::SetTimeScale(0.0f);
        ParticleSystem* system = MakeSystem(row.name);
        system->useUnscaledTime = row.unscaled;
        system->rateOverTime = 16.0f;
        system->Play();

        Steps(1);

        EXPECT_EQ(system->particleCount(), row.particlesAfterAPausedFrame);
    }
}

TEST_F(Particles, EmissionStopsAtMaxParticles)
{
    ParticleSystem* system = MakeSystem();
    system->maxParticles = 5;
    system->startLifetime = 10.0f;
    // One burst larger than the limit, so the cap has to cut the burst itself short.
    system->emissionBursts = {{0.0f, 20}};
    system->Play();

    Steps(1);

    EXPECT_EQ(system->particleCount(), 5);
}

class ParticleDrawing : public RenderFixture
{
};

TEST_F(ParticleDrawing, ParticlesDrawAsRoundDotsFacingTheCamera)
{
    MakeCamera();
    // No Play call is needed: playOnAwake starts the system, and the fields are set before the
    // first frame, in time for the burst at 0 s.
    auto* system = scene().CreateGameObject("Spark")->AddComponent<ParticleSystem>();
    system->startSpeed = 0.0f;
    system->startSize = 2.0f;
    system->startLifetime = 10.0f;
    system->rateOverTime = 0.0f;
    system->emissionBursts = {{0.0f, 1}};
    StepFrame(kStep);
    ASSERT_EQ(system->particleCount(), 1);

    const PixelImage frame = DrawFrame();

    EXPECT_EQ(Centre(frame), glm::u8vec4(255, 255, 255, 255));
    // The quad is 2 m across at 5 m (about 55 pixels), but its corners are outside the round dot.
    const int reach = 22;
    // The dot's radius is about 27 pixels. The point 22 across and 22 along the other axis lies
    // about 31 from the centre, inside the quad but outside the dot; 22 across alone is inside
    // both.
    EXPECT_EQ(frame.Pixel(kWidth / 2 - reach, kHeight / 2 - reach), kClearPixel);
    EXPECT_NE(frame.Pixel(kWidth / 2 - reach, kHeight / 2), kClearPixel);
}

} // namespace
