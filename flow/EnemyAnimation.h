#pragma once

#include "engine/anim/AnimationPlayer.h"
#include "engine/async/Task.h"
#include "engine/async/TaskScheduler.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/state/EnemySettingsSO.h"

#include <string>
#include <vector>

// An enemy's animation controller, on a clip player: it runs or attacks, plays its jump and special-shot
// clips over both, and dies once, on one of its death clips picked at random. A special clip hands back to
// run or attack 0.2 s before its end; while it plays, attack changes are not recorded.
//
// The attack clip's event at `_attackMomentSeconds` (clip time) is the moment a blow lands: it raises
// `attack` once per pass of the clip, and the bridge hands that to the simulation.
class EnemyAnimation : public BaseAnimation
{
public:
    OUTPOST_FIELDS(EnemyAnimation, OUTPOST_FIELD(_animator), OUTPOST_FIELD(_settings, Engine::NotNull()),
                   OUTPOST_FIELD(_deathCrossfadeTime, Engine::AtLeast(0)), OUTPOST_FIELD(_run, Engine::NonEmpty()),
                   OUTPOST_FIELD(_attack, Engine::NonEmpty()), OUTPOST_FIELD(_death, Engine::NonEmpty()),
                   OUTPOST_FIELD(_attackMomentSeconds, Engine::Required(), Engine::AtLeast(0)));

    // Enemies move by their entity alone; the clips do not follow the movement.
    void SetMovementData(glm::vec3 /*moveDir*/, glm::vec3 /*lookDir*/) override {}
    void SetAttacking(bool isAttacking) override;
    void SetJump() override;
    void SetShoot() override;
    // True freezes every clip (an electro stun), false gives them their speeds back.
    void Pause(bool b) override;
    void Death() override;

    // Seconds before a special clip's end at which it hands back to run or attack.
    static constexpr float kSpecialHandBackSeconds = 0.2f;

protected:
    void Awake() override;
    void Start() override;

private:
    void PlaySpecial(const std::string& clip, float lengthSeconds);
    // Waits for the special clip to come within 0.2 s of its end, counting only unpaused frames, then
    // hands back to attack or run unless the enemy died meanwhile.
    Engine::Task<> AfterSpecialClip(float length);
    void ApplyClipSpeeds(bool paused);
    void BindAttackMoment();
    void ReportMissingClips() const;

    Engine::Ref<Engine::AnimationPlayer> _animator;
    Engine::AssetRef<EnemySettingsSO> _settings;
    float _deathCrossfadeTime = 0.3f; // seconds
    std::string _run;
    std::string _attack;
    std::vector<std::string> _death;
    float _attackMomentSeconds = 0.0f;

    // Taken from the settings when the enemy starts; empty when it has no such clip.
    std::string _jump;
    std::string _shoot;
    bool _special = false;
    // A stun holds the clips; the special clip's wait counts only frames without it.
    bool _paused = false;
    // The wait of the special clip playing now; a newer special clip replaces it.
    Engine::TaskHandle _specialWait;
};
