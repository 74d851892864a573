#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

// The animation controller of a character as the simulation drives it. Every character's controller
// derives from it and overrides the calls its model reacts to.
//
// The controller outlives its entity: the entity is destroyed in the frame of death, the controller plays
// the death and removes its own object some seconds later (DestroyAfterDelay).
class BaseAnimation : public Engine::Behaviour
{
public:
    virtual void SetMovementData(glm::vec3 moveDir, glm::vec3 lookDir) = 0;
    virtual void SetAttacking(bool isAttacking) = 0;
    virtual void SetJump() {}
    virtual void SetShoot() {}
    // True freezes the animation, false resumes it.
    virtual void Pause(bool /*b*/) {}
    // Removes the controller's object after the delay; implementations play their death first.
    virtual void Death();
    // The weapon hands have changed what they hold: a controller with arm layers raises or lowers them.
    virtual void UpdateHands() {}

    // The attack moment of an attack clip: bound to the clip's event, it raises `attack` for the bridge,
    // which hands it to the simulation and clears it once consumed.
    void Attack() { _attack = true; }
    bool attack() const { return _attack; }
    void SetAttack(bool value) { _attack = value; }

    // Seconds of play (scaled time, so a paused game keeps the object) between Death and the removal.
    static constexpr float kDestroyDelaySeconds = 4.0f;

protected:
    // The attacking state last applied by SetAttacking, so implementations react to changes only.
    bool IsAttacking() const { return _isAttacking; }
    void SetIsAttacking(bool value) { _isAttacking = value; }

    // Waits kDestroyDelaySeconds of scaled time, then destroys the controller's object. Bound to the object,
    // so destroying it earlier ends the wait quietly.
    virtual Engine::Task<> DestroyAfterDelay();

    // Set by implementations once their death is played; they then ignore further deaths and updates.
    bool _dead = false;

private:
    bool _isAttacking = false;
    bool _attack = false;
};
