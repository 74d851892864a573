/*
 * Drives an enemy's clips on an animation player: run and attack as the lasting states, jump and
 * shoot as one-off specials, and death as the end. Start registers the special clips, sets the
 * speeds and binds the attack moment, so jump and shoot do nothing before it. A special clip
 * starts a task that later fades back to run or attack, and _special blocks SetAttacking
 * meanwhile. Once _dead is set, these requests no longer change the clip.
 */
#include "flow/EnemyAnimation.h"

#include "engine/async/Awaitables.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

void EnemyAnimation::Awake()
{
    if (!_animator)
    {
        Engine::Log::Error(Engine::Format("EnemyAnimation on \"{0}\": no animation player set; the enemy will not "
                                          "animate and its attacks never land",
                                          {gameObject().name()}));
    }
}

void EnemyAnimation::Start()
{
    // After every Awake, so the player has added its authored clips.
    if (!_animator || !_settings)
    {
        return;
    }
    if (const Engine::AnimationClip* jump = _settings->jumpData.jumpClip.Get())
    {
        _jump = jump->clipName;
        _animator->AddClip(*jump);
    }
    if (const Engine::AnimationClip* shoot = _settings->shootByAnimationData.clip.Get())
    {
        _shoot = shoot->clipName;
        _animator->AddClip(*shoot);
    }
    ReportMissingClips();
    ApplyClipSpeeds(false);
    BindAttackMoment();
}

void EnemyAnimation::ReportMissingClips() const
{
    std::vector<std::string> needed{_run, _attack};
    needed.insert(needed.end(), _death.begin(), _death.end());
    for (const std::string& clip : needed)
    {
        if (!_animator->HasClip(clip))
        {
            Engine::Log::Error(Engine::Format("EnemyAnimation on \"{0}\": the animation player has no clip \"{1}\"",
                                              {gameObject().name(), clip}));
        }
    }
}

void EnemyAnimation::BindAttackMoment()
{
    // The player sits on another object and may outlive this controller: the callback holds a weak handle.
    Engine::Ref<EnemyAnimation> self(this);
    // The attack lands when the clip reaches _attackMomentSeconds, not on a separate timer.
    _animator->AddEvent(_attack, _attackMomentSeconds,
                        [self]
                        {
                            if (EnemyAnimation* animation = self.Get())
                            {
                                animation->Attack();
                            }
                        });
}

void EnemyAnimation::ApplyClipSpeeds(bool paused)
{
    _animator->SetSpeed(_run, paused ? 0.0f : _settings->runAnimationSpeed);
    _animator->SetSpeed(_attack, paused ? 0.0f : _settings->attackAnimationSpeed);
    // Specials run at speed 1 because AfterSpecialClip times them by their plain length; a slower
    // clip would be cut short by the hand-back.
    for (const std::string* special : {&_jump, &_shoot})
    {
        if (!special->empty())
        {
            _animator->SetSpeed(*special, paused ? 0.0f : 1.0f);
        }
    }
}

void EnemyAnimation::SetAttacking(bool isAttacking)
{
    // Asking for the current state again must not restart its crossfade. A change asked for during
    // a special clip is dropped, not queued, so it takes effect only if asked for again later.
    if (_dead || _special || isAttacking == IsAttacking())
    {
        return;
    }
    SetIsAttacking(isAttacking);
    if (_animator)
    {
        _animator->CrossFade(isAttacking ? _attack : _run);
    }
}

void EnemyAnimation::SetJump()
{
    if (_jump.empty())
    {
        return;
    }
    // A non-empty name means Start found the settings and the clip, so neither is checked again.
    PlaySpecial(_jump, _settings->jumpData.jumpClip->length);
}

void EnemyAnimation::SetShoot()
{
    if (_shoot.empty())
    {
        return;
    }
    PlaySpecial(_shoot, _settings->shootByAnimationData.clip->length);
}

void EnemyAnimation::PlaySpecial(const std::string& clip, float lengthSeconds)
{
    // A dead enemy keeps its death clip.
    if (_dead)
    {
        return;
    }
    _animator->CrossFade(clip);
    // Only the newest special clip hands back; an older wait ending early would cut it short.
    _specialWait.Cancel();
    _specialWait = StartTask("EnemyAnimation.AfterSpecialClip", AfterSpecialClip(lengthSeconds));
}

Engine::Task<> EnemyAnimation::AfterSpecialClip(float length)
{
    _special = true;
    float t = 0.0f;
    while (t < length - kSpecialHandBackSeconds)
    {
        // The count holds during a pause, as the clip does at speed 0, so the hand-back stays in
        // step.
        if (!_paused)
        {
            t += Engine::Time::deltaTime();
        }
        co_await Engine::NextFrame();
    }
    // Death does not cancel this wait, so the check here keeps the death clip playing.
    if (!_dead && _animator)
    {
        _animator->CrossFade(IsAttacking() ? _attack : _run);
    }
    _special = false;
}

void EnemyAnimation::Pause(bool b)
{
    _paused = b;
    if (_animator && _settings)
    {
        ApplyClipSpeeds(b);
    }
}

void EnemyAnimation::Death()
{
    if (_dead)
    {
        return;
    }
    _dead = true;
    BaseAnimation::Death();
    if (!_animator || _death.empty())
    {
        return;
    }
    // With three death clips the index must be 0, 1 or 2, so this relies on Range excluding its
    // upper bound.
    const int pick = Engine::GlobalRandom::Range(0, static_cast<int>(_death.size()));
    _animator->CrossFade(_death[static_cast<size_t>(pick)], _deathCrossfadeTime);
}
