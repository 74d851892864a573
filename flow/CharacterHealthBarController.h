#pragma once

#include "building/HeroHealthBar.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "flow/CharacterHealthBarAnimationController.h"
#include "simulation/BaseHealthBarController.h"

// The health bar over a character, the base, a soldier, an engineer or a building: the shown health stays
// between 0 and the maximum, and its two fills show it as a share of the maximum (the animation controller
// moves them on each change). The bar whose animation controller is the hero's kind is the hero's bar,
// `instance`: every frame it shows the heal offer while the hero's health is at or below the offer's share of
// the maximum and hides it above, except while a heal bonus runs, until the bar is full again.
class CharacterHealthBarController : public BaseHealthBarController, public IHeroHealthBar
{
public:
    // The hero's bar; empty when there is none, and once that bar is destroyed.
    static inline Engine::Ref<CharacterHealthBarController> instance;

    OUTPOST_FIELDS(CharacterHealthBarController, OUTPOST_FIELD(whiteFill), OUTPOST_FIELD(greenFill),
                   OUTPOST_FIELD(animationController));

    // The back fill, absent on a bar without a trail.
    Engine::Ref<Engine::Image> whiteFill;
    Engine::Ref<Engine::Image> greenFill;
    Engine::Ref<CharacterHealthBarAnimationController> animationController;

    void Initialize(float maxHealth) override;
    void TakeDamage(float amount) override;
    void Heal(float amount) override;
    // Hands the shown health to the animation controller.
    virtual void UpdateSliders();

    void SetHealBonus() override;
    float GetRemainingHealth() const override { return _maxHealth - _currentHealth; }

    float maxHealth() const { return _maxHealth; }
    float currentHealth() const { return _currentHealth; }
    bool isPlayer() const { return _isPlayer; }
    bool isBonusHealing() const { return _isBonusHealing; }

    Engine::CancellationToken DestroyCancellationToken() const override
    {
        return Engine::Behaviour::DestroyCancellationToken();
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The shown health as a share of the maximum; 0 for a bar without a maximum.
    float Share() const { return _maxHealth > 0.0f ? _currentHealth / _maxHealth : 0.0f; }

    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
    bool _isPlayer = false;
    bool _isBonusHealing = false;
};
