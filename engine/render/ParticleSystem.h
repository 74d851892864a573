#pragma once

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine
{

// One live particle, in world space.
struct Particle
{
    glm::vec3 position;
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;      // seconds since it was emitted
    float lifetime; // seconds it lives
};

// A number of particles emitted at once when the emission cycle reaches `time` seconds.
struct ParticleBurst
{
    float time = 0.0f;
    int count = 0;

    OUTPOST_FIELDS(ParticleBurst, OUTPOST_FIELD(time, AtLeast(0)), OUTPOST_FIELD(count, AtLeast(0)));
};

enum class ParticleStopBehavior
{
    StopEmitting,         // live particles finish their lives
    StopEmittingAndClear, // live particles vanish at once
};

// A CPU particle effect, simulated in world space in the update phase and drawn as camera-facing soft round
// quads blended over the scene.
//
// States: stopped → playing (Play): emitting for `duration` seconds per cycle, cycle after cycle when looping.
// A system that is not looping stops emitting at the end of its cycle and stops playing once its last particle
// has died. Stop ends emission (and playing) at once; particles already out keep flying unless cleared.
// Deactivating the object stops and clears it; activating it plays it again when playOnAwake is set.
//
// The settings are read as particles are emitted, so they may change while it plays. Content authors them
// under their member names (all but the random seed).
//
// With `destroyWhenFinished` a one-shot effect (an impact, an explosion) removes its object once it has
// played out, so effects made at every hit do not pile up in the scene.
class ParticleSystem : public Behaviour
{
public:
    static constexpr float kGravity = 9.81f;
    static constexpr float kMinimumDuration = 0.05f;

    // ---- main ----
    float duration = 5.0f; // seconds of one emission cycle; shorter than kMinimumDuration counts as that
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f; // seconds
    float startSpeed = 5.0f;    // metres per second
    float startSize = 0.2f;     // metres across
    glm::vec4 startColor{1.0f};
    float gravityModifier = 0.0f; // 1 falls at 9.81 m/s²
    int maxParticles = 1000;      // emissions beyond this many live particles are dropped
    bool useUnscaledTime = false; // true keeps the effect running while the game is paused
    uint32_t randomSeed = 1;      // read when the system wakes; 0 counts as 1

    // ---- emission ----
    float rateOverTime = 10.0f; // particles per second while emitting
    std::vector<ParticleBurst> emissionBursts;

    // ---- shape: a cone opening along the object's forward (+Z) axis ----
    float shapeAngle = 25.0f; // degrees between the axis and the cone's side, below 90
    float shapeRadius = 0.0f; // radius of the disc particles start from

    bool destroyWhenFinished = false;

    OUTPOST_FIELDS(ParticleSystem, OUTPOST_FIELD(duration, Above(0)), OUTPOST_FIELD(looping),
                   OUTPOST_FIELD(playOnAwake), OUTPOST_FIELD(startLifetime, Above(0)), OUTPOST_FIELD(startSpeed),
                   OUTPOST_FIELD(startSize, AtLeast(0)), OUTPOST_FIELD(startColor), OUTPOST_FIELD(gravityModifier),
                   OUTPOST_FIELD(maxParticles, AtLeast(0)), OUTPOST_FIELD(useUnscaledTime),
                   OUTPOST_FIELD(rateOverTime, AtLeast(0)), OUTPOST_FIELD(shapeAngle, Between(0, 89)),
                   OUTPOST_FIELD(shapeRadius, AtLeast(0)), OUTPOST_FIELD(emissionBursts),
                   OUTPOST_FIELD(destroyWhenFinished));

    // Starts emitting from the beginning of a cycle, unless it is already emitting. With children, every
    // particle system below this object does the same.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle (the state is unchanged).
    void Clear(bool withChildren = true);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& particles() const { return _particles; }

    // The systems that draw this frame, in the order they were enabled.
    static const std::vector<ParticleSystem*>& ActiveSystems();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The systems a call with or without children reaches (this one first).
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void Advance(float seconds);
    void MoveParticles(float seconds);
    // Emission over the next `seconds` of the cycle, wrapping into new cycles when looping.
    void EmitOverCycle(float seconds);
    // Rate and bursts for the part [from, to) of one cycle.
    void EmitBetween(float from, float to);
    void Emit(int count);

    std::vector<Particle> _particles;
    Random _random;
    float _cycleTime = 0.0f; // seconds into the current emission cycle
    float _emitCarry = 0.0f; // the fraction of a particle the rate has owed since the last emission
    bool _playing = false;
    bool _emitting = false;
    bool _hasPlayed = false; // for destroyWhenFinished: it has been seen playing
};

} // namespace Engine
