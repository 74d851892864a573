/*
 * Simulates a particle effect step by step. An update moves and ages the live particles, emits new
 * ones for the part of the cycle the step covers, then checks whether the effect has ended. Time
 * passes from Advance to EmitOverCycle, which splits a step at cycle ends, then to EmitBetween,
 * which turns it into particle counts for Emit. Play, Stop and Clear act between steps by changing
 * the flags, timers and particle list that the next step starts from.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Engine
{

void ParticleSystem::Play(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren))
    {
        system->PlaySelf();
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior)
{
    for (ParticleSystem* system : Targets(withChildren))
    {
        system->_playing = false;
        system->_emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
        {
            system->_particles.clear();
        }
    }
}

void ParticleSystem::Clear(bool withChildren)
{
    for (ParticleSystem* system : Targets(withChildren))
    {
        system->_particles.clear();
    }
}

const std::vector<ParticleSystem*>& ParticleSystem::ActiveSystems()
{
    return Detail::ActiveList<ParticleSystem>::Items();
}

void ParticleSystem::Awake()
{
    _random = Random(randomSeed != 0 ? randomSeed : 1u);
}

void ParticleSystem::OnEnable()
{
    Detail::ActiveList<ParticleSystem>::Add(this);
    if (playOnAwake)
    {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable()
{
    Detail::ActiveList<ParticleSystem>::Remove(this);
    // Passing false keeps systems on child objects running when just this component is disabled.
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update()
{
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // Without this latch, a system with playOnAwake off would be destroyed before its first Play,
    // since it is not playing then either.
    _hasPlayed = _hasPlayed || _playing;
    if (destroyWhenFinished && _hasPlayed && !_playing)
    {
        Destroy(&gameObject());
    }
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren)
{
    if (!withChildren)
    {
        return {this};
    }
    // Inactive ones included, so the call reaches this system even on an inactive object, like the
    // single-system call does.
    return gameObject().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::PlaySelf()
{
    // Once emission has ended, a new Play starts a fresh cycle even if old particles are still
    // flying, and they are kept.
    if (_emitting)
    {
        return;
    }
    _playing = true;
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
}

void ParticleSystem::Advance(float seconds)
{
    // Existing particles move first, so a particle emitted this step starts where the emitter is now.
    MoveParticles(seconds);
    if (_emitting)
    {
        EmitOverCycle(seconds);
    }
    // Checked after emission, so particles born in the last emitting step keep the system playing
    // until they die.
    if (_playing && !_emitting && _particles.empty())
    {
        _playing = false;
    }
}

void ParticleSystem::MoveParticles(float seconds)
{
    const glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
    for (Particle& particle : _particles)
    {
        particle.age += seconds;
        particle.velocity += gravity * seconds;
        particle.position += particle.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::EmitOverCycle(float seconds)
{
    // The minimum length bounds the loop below on long steps. With a cycle of 5, a step of 0.3
    // from 4.9 emits for [4.9, 5), wraps, emits for [0, 0.2) and leaves the cycle time at 0.2.
    const float cycle = std::max(duration, kMinimumDuration);
    float from = _cycleTime;
    float to = _cycleTime + seconds;
    while (true)
    {
        EmitBetween(from, std::min(to, cycle));
        if (to < cycle)
        {
            _cycleTime = to;
            return;
        }
        if (!looping)
        {
            _cycleTime = cycle;
            _emitting = false;
            return;
        }
        from = 0.0f;
        to -= cycle;
    }
}

void ParticleSystem::EmitBetween(float from, float to)
{
    // The carry lets low rates work at short steps: 10 per second over 0.016 s owes 0.16 a step,
    // so the seventh step reaches 1.12, emits one particle and keeps 0.12.
    _emitCarry += (to - from) * std::max(rateOverTime, 0.0f);
    const float whole = std::floor(_emitCarry);
    _emitCarry -= whole;
    Emit(static_cast<int>(whole));
    // Half-open intervals: a burst at the very start of a cycle fires once, in the step that leaves it.
    for (const ParticleBurst& burst : emissionBursts)
    {
        if (burst.time >= from && burst.time < to)
        {
            Emit(burst.count);
        }
    }
}

void ParticleSystem::Emit(int count)
{
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
    // The limit is tested before each particle: with 998 live and a maximum of 1000, a count of 5
    // adds two, and the other three are not made up later.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
    {
        // One draw places the particle on the disc and tilts it by the same share of the cone's angle, so
        // particles from the rim fly out along the cone's side.
        const float reach = std::sqrt(_random.NextFloat());
        // The square root above spreads particles evenly over the disc: a draw of 0.25 gives a
        // reach of 0.5, the circle that holds a quarter of the area.
        const float turn = _random.NextFloat() * glm::two_pi<float>();
        const glm::vec3 radial(std::cos(turn) * reach, std::sin(turn) * reach, 0.0f);
        const glm::vec3 direction = glm::normalize(radial * spread + glm::vec3(0.0f, 0.0f, 1.0f));
        // The direction has unit length, so startSpeed is the true speed at any tilt.
        _particles.push_back({origin + rotation * (radial * shapeRadius), rotation * direction * startSpeed, startColor,
                              startSize, 0.0f, startLifetime});
    }
}

} // namespace Engine
