/*
 * Keeps the hero's hands in step between the scene models, the hand entities and the save record.
 * Convert supplies the two hand entities, and Start launches a task that waits for the hero and
 * then equips the saved weapons through SetWeapon. SetWeapon changes the models, its own fields
 * and the save record at once, while the entity changes go into a command buffer that is played
 * back at the end of the simulation. When the entity part fails, it is logged and skipped, and the
 * scene and save side still change.
 */
#include "simulation/WeaponModelChanger.h"

#include "simulation/LevelLink.h"

#include "engine/async/Awaitables.h"
#include "engine/conversion/ConversionWorld.h"
#include "engine/conversion/GameObjectConversionSystem.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/ecs/EntityCommandBufferSystem.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "simulation/WeaponComponents.h"
#include "simulation/state/SaveFile.h"

#include <string>

namespace
{

// The entity world the hero converted into; nullptr outside a running game.
Engine::World* GameWorld()
{
    Engine::ConversionWorld* target = Engine::ConversionWorld::Default();
    return target != nullptr ? &target->world() : nullptr;
}

const char* HandName(bool right)
{
    return right ? "right" : "left";
}

} // namespace

// ---- life ----

void WeaponModelChanger::Awake()
{
    instance = this;
}

void WeaponModelChanger::Start()
{
    StartTask("WeaponModelChanger.StartSequence", StartSequence());
}

void WeaponModelChanger::OnDestroy()
{
    // A holder that woke later has replaced `instance`; the check keeps an older one from clearing
    // it on the way out.
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void WeaponModelChanger::Convert(Engine::Entity /*entity*/, Engine::EntityManager& /*dstManager*/,
                                 Engine::GameObjectConversionSystem& conversionSystem)
{
    // SetWeapon reads these two fields, so an equip before conversion would address Entity::Null.
    _leftWeapon = conversionSystem.GetPrimaryEntity(_leftWeaponGO.Get());
    _rightWeapon = conversionSystem.GetPrimaryEntity(_rightWeaponGO.Get());
    if (_leftWeapon == Engine::Entity::Null || _rightWeapon == Engine::Entity::Null)
    {
        Engine::Log::Error(Engine::Format("WeaponModelChanger on \"{0}\": a hand object is not converted with the "
                                          "hero; that hand never fires",
                                          {gameObject().name()}));
    }
}

Engine::Task<> WeaponModelChanger::StartSequence()
{
    // RecordHand looks the hand entities up in the world, so equipping has to wait until the hero
    // is ready there.
    co_await Engine::WaitUntil([] { return SharedECS::LevelLink::Current().HeroReady(); });

    if (Engine::World* world = GameWorld())
    {
        // Cached for later equips. If it stays null, CreateCommandBuffer tries the lookup again.
        _ecbSystem = world->GetExistingSystem<Engine::EndSimulationEntityCommandBufferSystem>();
    }
    // Held by reference so that SavedHand can correct the record itself and not a copy.
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    const CharacterWeaponType left = SavedHand(save.leftHand, false);
    const CharacterWeaponType right = SavedHand(save.rightHand, true);
    // SetWeapon with `none` would hide the hand's models of real types, so an empty hand is left
    // alone.
    if (left != CharacterWeaponType::none)
    {
        SetWeapon(left, false);
    }
    if (right != CharacterWeaponType::none)
    {
        SetWeapon(right, true);
    }
}

CharacterWeaponType WeaponModelChanger::SavedHand(CharacterWeaponType& saved, bool right) const
{
    // An enum read from a save can hold a number that has no enumerator. A saved 7, for example,
    // lies outside 0 to 4: the hand becomes `none` and the record is set to 0.
    const int value = static_cast<int>(saved);
    if (Engine::IsValidEnumValue<CharacterWeaponType>(value))
    {
        return saved;
    }
    Engine::Log::Error(Engine::Format("WeaponModelChanger on \"{0}\": the saved {1} hand holds the unknown weapon "
                                      "type {2}; the hand counts as empty",
                                      {gameObject().name(), HandName(right), std::to_string(value)}));
    // StartSequence skips SetWeapon for an empty hand, so nothing else there would overwrite the
    // bad value.
    saved = CharacterWeaponType::none;
    return CharacterWeaponType::none;
}

// ---- equipping ----

void WeaponModelChanger::SetWeapon(CharacterWeaponType type, bool right)
{
    const std::vector<Weapon>& models = right ? _right : _left;
    const Engine::Entity hand = right ? _rightWeapon : _leftWeapon;

    // 1. Only the models of the new type show (none for an empty hand).
    ShowModels(models, type);

    // 2. The hand entity learns its new type at the end of this frame's simulation.
    Engine::EntityCommandBuffer* ecb = CreateCommandBuffer();
    // True only when a buffer exists and the hand was found, which is what allows `*ecb` to be
    // dereferenced further down.
    const bool handRecorded = ecb != nullptr && RecordHand(*ecb, hand, right, type);

    // 3.-5. The controller shown, the save record (in memory only) and the holder's own fields.
    const Engine::Ref<WeaponController> controller = FirstModel(models, type);
    // Stored even when the entity was not recorded, so a later SetWeaponNoChange tries the same
    // weapon again. The fields are set before UpdateHands runs, so whatever reads them from there
    // finds the new weapon.
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    if (right)
    {
        save.rightHand = type;
        _rightType = type;
        _rightWeaponCon = controller;
    }
    else
    {
        save.leftHand = type;
        _leftType = type;
        _leftWeaponCon = controller;
    }

    // 6.
    if (BaseAnimation* animation = _playerAnimation.Get())
    {
        animation->UpdateHands();
    }

    // 7. A real weapon gets its fire values (and its shot resets) in the same buffer.
    if (type == CharacterWeaponType::none || !handRecorded)
    {
        return;
    }
    // Uses the buffer that already holds the hand's new type, so type and fire values arrive in
    // the same playback.
    if (!SharedECS::LevelLink::Current().SetWeaponData(type, hand, *ecb))
    {
        Engine::Log::Error(Engine::Format("WeaponModelChanger on \"{0}\": there is no UpgradeManager; the {1} hand's "
                                          "{2} gets no fire values and never fires",
                                          {gameObject().name(), HandName(right), std::string(Engine::EnumName(type))}));
    }
}

void WeaponModelChanger::SetWeaponNoChange()
{
    // Empty hands go through as well: SetWeapon records `none` for them and stops before the fire
    // values.
    SetWeapon(_leftType, false);
    SetWeapon(_rightType, true);
}

Engine::EntityCommandBuffer* WeaponModelChanger::CreateCommandBuffer()
{
    // Normally fetched by the start sequence; an equip before it (from code that runs earlier) fetches it here.
    if (_ecbSystem == nullptr)
    {
        if (Engine::World* world = GameWorld())
        {
            _ecbSystem = world->GetExistingSystem<Engine::EndSimulationEntityCommandBufferSystem>();
        }
    }
    if (_ecbSystem == nullptr)
    {
        Engine::Log::Error(Engine::Format("WeaponModelChanger on \"{0}\": there is no entity world; the hand "
                                          "weapons are not changed on their entities",
                                          {gameObject().name()}));
        return nullptr;
    }
    // Each equip asks for a buffer of its own. The system hands it out by reference, so the caller
    // only borrows it and must not delete it.
    return &_ecbSystem->CreateCommandBuffer();
}

bool WeaponModelChanger::RecordHand(Engine::EntityCommandBuffer& ecb, Engine::Entity hand, bool right,
                                    CharacterWeaponType type) const
{
    Engine::World* world = GameWorld();
    const Characters::CharacterWeapon* current =
        world != nullptr ? world->Entities().TryGet<Characters::CharacterWeapon>(hand) : nullptr;
    if (current == nullptr)
    {
        Engine::Log::Error(Engine::Format(
            "WeaponModelChanger on \"{0}\": the {1} hand's entity {2} does not exist "
            "or is no hand weapon; it is not equipped with {3}",
            {gameObject().name(), HandName(right), Engine::ToString(hand), std::string(Engine::EnumName(type))}));
        return false;
    }
    // Set takes a whole component, so the owner is copied from the current one; leaving it out
    // would reset aimDataEntity to Entity::Null.
    ecb.Set(hand, Characters::CharacterWeapon{right, type, current->aimDataEntity});
    return true;
}

void WeaponModelChanger::ShowModels(const std::vector<Weapon>& models, CharacterWeaponType type)
{
    for (const Weapon& model : models)
    {
        if (WeaponController* controller = model.weaponCon.Get())
        {
            // Several models may share a type. With pistol, ak, ak and type ak, the pistol is
            // hidden and both ak models show, while FirstModel returns just the first ak.
            controller->gameObject().SetActive(model.type == type);
        }
    }
}

Engine::Ref<WeaponController> WeaponModelChanger::FirstModel(const std::vector<Weapon>& models,
                                                             CharacterWeaponType type)
{
    for (const Weapon& model : models)
    {
        if (model.type == type)
        {
            // The first type match wins even if its controller reference is empty; later entries
            // are not tried.
            return model.weaponCon;
        }
    }
    return {};
}
