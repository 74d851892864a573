#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetRef.h"
#include "simulation/state/CharacterSettingsSO.h"
#include "simulation/state/ContentLimits.h"

#include <glm/vec2.hpp>

// An enemy's settings: the character values plus its attack, loot, animation speeds, jump attack and
// special shot. The shooter and larva enemies have settings of their own derived from this one.
class EnemySettingsSO : public CharacterSettingsSO
{
public:
    // The jump attack. No clip means the enemy never jumps; the clip's length is the jump's duration.
    struct JumpData
    {
        glm::vec2 jumpDistance{0.0f}; // x: smallest, y: largest distance at which the enemy jumps at a target
        float jumpSpeed = 0.0f;
        Engine::AssetRef<Engine::AnimationClip> jumpClip;

        OUTPOST_FIELDS(JumpData, OUTPOST_FIELD(jumpDistance),
                       OUTPOST_FIELD(jumpSpeed, Engine::Between(0, ContentLimits::kMaxCharacterSpeed)),
                       OUTPOST_FIELD(jumpClip));
    };

    // The special shot fired from an animation. No clip means no special shot.
    struct ShootByAnimationData
    {
        float distance = 0.0f; // how far away a target may be
        float animTime = 0.0f; // seconds into the clip at which the shot leaves
        Engine::TemplateRef bullet;
        Engine::AssetRef<Engine::AnimationClip> clip;

        OUTPOST_FIELDS(ShootByAnimationData, OUTPOST_FIELD(distance), OUTPOST_FIELD(animTime), OUTPOST_FIELD(bullet),
                       OUTPOST_FIELD(clip));
    };

    int collectibleAmount = 0;         // coins dropped at death
    float attackAnimationSpeed = 1.0f; // playback speed of the attack clip
    float runAnimationSpeed = 1.0f;    // playback speed of the run clip
    JumpData jumpData;
    ShootByAnimationData shootByAnimationData;

    int GetDamage() const { return _damage; }
    // True for the shooter enemies' settings, which override it.
    virtual bool IsShooter() const { return false; }

    // A negative damage would heal, and the integer minimum would wrap round when it is taken off.
    OUTPOST_DERIVED_FIELDS(EnemySettingsSO, CharacterSettingsSO,
                           OUTPOST_FIELD(_damage, Engine::Between(0, ContentLimits::kMaxDamage)),
                           OUTPOST_FIELD(collectibleAmount, Engine::Between(0, ContentLimits::kMaxCoinsPerEnemy)),
                           OUTPOST_FIELD(attackAnimationSpeed, Engine::AboveUpTo(0, ContentLimits::kMaxAnimationSpeed)),
                           OUTPOST_FIELD(runAnimationSpeed, Engine::AboveUpTo(0, ContentLimits::kMaxAnimationSpeed)),
                           OUTPOST_FIELD(jumpData), OUTPOST_FIELD(shootByAnimationData));

private:
    int _damage = 0; // damage of one attack
};
