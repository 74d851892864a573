#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseHealthBarController.h"

// The health bar of a character, the base, a soldier, an engineer or a building: the shown health stays
// between 0 and the maximum. The hero's bar is `instance`.
class CharacterHealthBarController : public BaseHealthBarController
{
public:
    // The hero's bar; empty when there is none.
    static inline Engine::Ref<CharacterHealthBarController> instance;

    OUTPOST_FIELDS(CharacterHealthBarController);

    void Initialize(float maxHealth) override;
    void TakeDamage(float amount) override;
    void Heal(float amount) override;

protected:
    void OnDestroy() override;

private:
    float _maxHealth = 0.0f;
    float _currentHealth = 0.0f;
};
