#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/state/GameEnums.h"

class WeaponController;

// A character's two hands as the scene-object bridge reads them: the weapon type each hand holds (`none`
// for an empty hand) and the model that shows it.
class BaseWeaponModel : public Engine::Behaviour
{
public:
    virtual CharacterWeaponType leftType() const = 0;
    virtual void SetLeftType(CharacterWeaponType type) = 0;
    virtual CharacterWeaponType rightType() const = 0;
    virtual void SetRightType(CharacterWeaponType type) = 0;
    virtual Engine::Ref<WeaponController> leftWeaponCon() const = 0;
    virtual void SetLeftWeaponCon(Engine::Ref<WeaponController> controller) = 0;
    virtual Engine::Ref<WeaponController> rightWeaponCon() const = 0;
    virtual void SetRightWeaponCon(Engine::Ref<WeaponController> controller) = 0;
};
