#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/WeaponController.h"

// A shooting enemy's weapon: one model in its right hand, whose muzzle is where its shots leave and whose
// shot effect plays when it fires. The left hand is empty.
class EnemyWeaponModel final : public BaseWeaponModel
{
public:
    OUTPOST_FIELDS(EnemyWeaponModel, OUTPOST_FIELD(_weapon, Engine::NotNull()));

    CharacterWeaponType leftType() const override { return CharacterWeaponType::none; }
    void SetLeftType(CharacterWeaponType /*type*/) override {}
    // Any type but none: the bridge reads the muzzle only of a hand that holds something.
    CharacterWeaponType rightType() const override
    {
        return _weapon ? CharacterWeaponType::pistol : CharacterWeaponType::none;
    }
    void SetRightType(CharacterWeaponType /*type*/) override {}
    Engine::Ref<WeaponController> leftWeaponCon() const override { return {}; }
    void SetLeftWeaponCon(Engine::Ref<WeaponController> /*controller*/) override {}
    Engine::Ref<WeaponController> rightWeaponCon() const override { return _weapon; }
    void SetRightWeaponCon(Engine::Ref<WeaponController> controller) override { _weapon = controller; }

private:
    Engine::Ref<WeaponController> _weapon;
};
