/*
 * Forwards the ally's attack and run states to her animator by hashed parameter; without an
 * animator the calls do nothing.
 */
#include "building/AllyGirlAnimation.h"

void AllyGirlAnimation::SetAttacking(bool isAttacking)
{
    if (Engine::Animator* animator = _animator.Get())
    {
        animator->SetBool(_attack, isAttacking);
    }
}

void AllyGirlAnimation::SetRun(bool isRunning)
{
    if (Engine::Animator* animator = _animator.Get())
    {
        animator->SetBool(_run, isRunning);
    }
}
