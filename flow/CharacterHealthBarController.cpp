/*
 * Tracks a health amount that Initialize fills to the maximum; damage stops at 0 and healing at
 * the maximum.
 */
#include "flow/CharacterHealthBarController.h"

#include <algorithm>

void CharacterHealthBarController::Initialize(float maxHealth)
{
    _maxHealth = maxHealth;
    _currentHealth = maxHealth;
}

void CharacterHealthBarController::TakeDamage(float amount)
{
    // With 10 left, a hit of 30 leaves 0.
    _currentHealth = std::max(0.0f, _currentHealth - amount);
}

void CharacterHealthBarController::Heal(float amount)
{
    _currentHealth = std::min(_maxHealth, _currentHealth + amount);
}

void CharacterHealthBarController::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}
