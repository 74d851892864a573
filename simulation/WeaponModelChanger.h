#pragma once

#include "engine/async/Task.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectReference.h"
#include "engine/conversion/IConvertGameObjectToEntity.h"
#include "engine/ecs/Entity.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseWeaponModel.h"
#include "simulation/Weapon.h"
#include "simulation/WeaponController.h"
#include "simulation/state/DebugSO.h"
#include "simulation/state/GameEnums.h"

#include <vector>

namespace Engine
{
class EntityCommandBuffer;
class EntityCommandBufferSystem;
} // namespace Engine

// The hero's two hands on the scene side. It shows the model of the weapon type each hand holds, and keeps
// three records of the choice in step: its own fields (read by the bridge and the upgrade cards), the hand's
// weapon entity (CharacterWeapon, written at the end of the frame) and the save record. Equipping a weapon
// also asks the upgrade manager for the weapon's fire values at the saved upgrade levels.
//
// It sits on the hero template and converts with it: the two hand objects (`_leftWeaponGO`, `_rightWeaponGO`)
// must be part of the converted hierarchy, so their entities are known here. Before its first frame it waits
// for the hero to be ready and re-equips the hands of the save record (a resumed attempt).
class WeaponModelChanger final : public BaseWeaponModel, public Engine::IConvertGameObjectToEntity
{
public:
    // The hero's holder, set when it wakes; empty once it is destroyed.
    static inline Engine::Ref<WeaponModelChanger> instance;

    OUTPOST_FIELDS(WeaponModelChanger, OUTPOST_FIELD(_debug), OUTPOST_FIELD(_playerAnimation), OUTPOST_FIELD(_left),
                   OUTPOST_FIELD(_right), OUTPOST_FIELD(_leftWeaponGO, Engine::NotNull()),
                   OUTPOST_FIELD(_rightWeaponGO, Engine::NotNull()));

    // Equips a hand with `type` (`none` empties it): shows its model, records the choice on the hand's entity
    // and in the save record, and for a real weapon gives the entity its fire values. The entity changes take
    // effect at the end of this frame's simulation.
    void SetWeapon(CharacterWeaponType type, bool right);
    // Equips both hands again with what they hold, so new upgrade levels reach the weapon entities.
    void SetWeaponNoChange();

    // The hands' weapon entities, known once the hero has converted.
    Engine::Entity leftWeapon() const { return _leftWeapon; }
    Engine::Entity rightWeapon() const { return _rightWeapon; }

    CharacterWeaponType leftType() const override { return _leftType; }
    void SetLeftType(CharacterWeaponType type) override { _leftType = type; }
    CharacterWeaponType rightType() const override { return _rightType; }
    void SetRightType(CharacterWeaponType type) override { _rightType = type; }
    Engine::Ref<WeaponController> leftWeaponCon() const override { return _leftWeaponCon; }
    void SetLeftWeaponCon(Engine::Ref<WeaponController> controller) override { _leftWeaponCon = controller; }
    Engine::Ref<WeaponController> rightWeaponCon() const override { return _rightWeaponCon; }
    void SetRightWeaponCon(Engine::Ref<WeaponController> controller) override { _rightWeaponCon = controller; }

    // Takes the entities of the two hand objects from the hero's conversion.
    void Convert(Engine::Entity entity, Engine::EntityManager& dstManager,
                 Engine::GameObjectConversionSystem& conversionSystem) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Waits for the hero, then re-equips the saved hands. A hand saved empty keeps its authored look.
    Engine::Task<> StartSequence();
    // The saved type of a hand; a value no weapon type has counts as an empty hand (logged, and the record is
    // corrected so it is not written back).
    CharacterWeaponType SavedHand(CharacterWeaponType& saved, bool right) const;

    // A new end-of-simulation command buffer; nullptr (logged) when there is no entity world.
    Engine::EntityCommandBuffer* CreateCommandBuffer();
    // Records the hand entity's new CharacterWeapon; false (logged) when the entity is missing or no hand weapon.
    bool RecordHand(Engine::EntityCommandBuffer& ecb, Engine::Entity hand, bool right, CharacterWeaponType type) const;
    // Shows the models of `type` in that hand and hides the others.
    static void ShowModels(const std::vector<Weapon>& models, CharacterWeaponType type);
    // The controller of the first model of `type`; empty when the hand has none.
    static Engine::Ref<WeaponController> FirstModel(const std::vector<Weapon>& models, CharacterWeaponType type);

    // The debug switches: held, never read (the hands come from the save record).
    Engine::AssetRef<DebugSO> _debug;
    Engine::Ref<BaseAnimation> _playerAnimation;
    std::vector<Weapon> _left;
    std::vector<Weapon> _right;
    Engine::Ref<Engine::GameObject> _leftWeaponGO;
    Engine::Ref<Engine::GameObject> _rightWeaponGO;
    Engine::Entity _leftWeapon = Engine::Entity::Null;
    Engine::Entity _rightWeapon = Engine::Entity::Null;
    CharacterWeaponType _leftType = CharacterWeaponType::none;
    CharacterWeaponType _rightType = CharacterWeaponType::none;
    Engine::Ref<WeaponController> _leftWeaponCon;
    Engine::Ref<WeaponController> _rightWeaponCon;
    // The world's end-of-simulation buffers; systems live as long as the world.
    Engine::EntityCommandBufferSystem* _ecbSystem = nullptr;
};
