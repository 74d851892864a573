#pragma once

#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/WeaponController.h"

// A soldier's hands as the bridge reads them: the rifle in the right hand, nothing in the left, so the bridge
// takes only the right muzzle from the rifle and plays only its shots.
class SoldierWeaponModel final : public BaseWeaponModel
{
public:
    OUTPOST_FIELDS(SoldierWeaponModel, OUTPOST_FIELD(_weapon, Engine::NotNull()));

    CharacterWeaponType leftType() const override { return _leftType; }
    void SetLeftType(CharacterWeaponType type) override { _leftType = type; }
    CharacterWeaponType rightType() const override { return _rightType; }
    void SetRightType(CharacterWeaponType type) override { _rightType = type; }
    Engine::Ref<WeaponController> leftWeaponCon() const override { return _leftWeaponCon; }
    void SetLeftWeaponCon(Engine::Ref<WeaponController> controller) override { _leftWeaponCon = controller; }
    Engine::Ref<WeaponController> rightWeaponCon() const override { return _rightWeaponCon; }
    void SetRightWeaponCon(Engine::Ref<WeaponController> controller) override { _rightWeaponCon = controller; }

protected:
    void Awake() override
    {
        _leftType = CharacterWeaponType::none;
        _rightType = CharacterWeaponType::ak;
        _rightWeaponCon = _weapon;
    }

private:
    Engine::Ref<WeaponController> _weapon;
    CharacterWeaponType _leftType = CharacterWeaponType::none;
    CharacterWeaponType _rightType = CharacterWeaponType::none;
    Engine::Ref<WeaponController> _leftWeaponCon;
    Engine::Ref<WeaponController> _rightWeaponCon;
};
