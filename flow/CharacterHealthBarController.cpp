#include "flow/CharacterHealthBarController.h"

#include "building/BonusManager.h"
#include "building/HealBonus.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/GameObject.h"
#include "flow/PlayerHealthBarAnimationController.h"

#include <algorithm>

namespace
{

PlayerHealthBarAnimationController* HeroAnimation(const Engine::Ref<CharacterHealthBarAnimationController>& controller)
{
    return dynamic_cast<PlayerHealthBarAnimationController*>(controller.Get());
}

} // namespace

void CharacterHealthBarController::Start()
{
    _isPlayer = HeroAnimation(animationController) != nullptr;
    if (_isPlayer)
    {
        instance = this;
        HealBonus::heroBar = this;
    }
    // Only the hero's bar has work in Update, and which bar that is is settled here once: every other bar
    // (one per enemy) leaves the walk for good.
    SetUpdateWanted(_isPlayer);
}

void CharacterHealthBarController::OnDestroy()
{
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
    if (HealBonus::heroBar.Get() == this)
    {
        HealBonus::heroBar = nullptr;
    }
}

void CharacterHealthBarController::Initialize(float maxHealth)
{
    _maxHealth = maxHealth;
    _currentHealth = maxHealth;
    // At once, without a move: the bar starts full.
    for (const Engine::Ref<Engine::Image>& fill : {whiteFill, greenFill})
    {
        if (Engine::Image* live = fill.Get())
        {
            live->SetFillAmount(1.0f);
        }
    }
}

void CharacterHealthBarController::TakeDamage(float amount)
{
    _currentHealth = std::max(0.0f, _currentHealth - amount);
    UpdateSliders();
}

void CharacterHealthBarController::Heal(float amount)
{
    _currentHealth = std::min(_maxHealth, _currentHealth + amount);
    UpdateSliders();
}

void CharacterHealthBarController::UpdateSliders()
{
    if (CharacterHealthBarAnimationController* animation = animationController.Get())
    {
        animation->SetValue(Share());
    }
}

void CharacterHealthBarController::SetHealBonus()
{
    _isBonusHealing = true;
    if (PlayerHealthBarAnimationController* hero = HeroAnimation(animationController))
    {
        hero->PlayHealEffect(true);
    }
}

void CharacterHealthBarController::Update()
{
    // A bar not yet given its maximum has no health to judge.
    if (!_isPlayer || _maxHealth <= 0.0f)
    {
        return;
    }
    BonusManager* bonuses = BonusManager::instance.Get();
    if (bonuses == nullptr)
    {
        return;
    }
    // 2. A heal bonus runs: no offer until the bar is full.
    if (_isBonusHealing)
    {
        if (Engine::Math::Approximately(_currentHealth, _maxHealth))
        {
            if (PlayerHealthBarAnimationController* hero = HeroAnimation(animationController))
            {
                hero->PlayHealEffect(false);
            }
            _isBonusHealing = false;
        }
        return;
    }
    // 1. The offer follows the health against its threshold.
    UI::BaseBonus* button = bonuses->heal().bonus.Get();
    if (button == nullptr)
    {
        return;
    }
    const float threshold = _maxHealth * bonuses->heal().showPercent;
    const bool shown = button->gameObject().activeSelf();
    if (_currentHealth <= threshold && !shown)
    {
        bonuses->ShowHeal();
    }
    else if (_currentHealth > threshold && shown)
    {
        button->gameObject().SetActive(false);
    }
}
