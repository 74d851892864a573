#pragma once

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "simulation/state/GameEnums.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Scriptables
{

// The upgrade cards one area of the base can offer (the hero, the mines, the car...), and how an offer of up
// to three of them is drawn. Our UI draws pictures as coloured rectangles, so a card's picture ("sprite") is
// the colour of its picture rectangle.
//
// An offer never holds two cards of one type. It is drawn with the engine's global random numbers, one
// uniform index into `settings` per pick, so a seeded run draws the same cards. Main thread only.
class UpgradeSettingsSO : public Engine::Asset
{
public:
    // A hand weapon a weapon card can hand out, in the order of `weaponPriority`.
    struct WeaponUpgradeSettings
    {
        CharacterWeaponType type = CharacterWeaponType::none;
        glm::vec4 sprite{1.0f};
        std::string name;

        OUTPOST_FIELDS(WeaponUpgradeSettings, OUTPOST_FIELD(type), OUTPOST_FIELD(sprite), OUTPOST_FIELD(name));
    };

    // One kind of card.
    class UpgradeSettings
    {
    public:
        UpgradeType type = UpgradeType::fireRate;
        // The weapon a weapon card hands out; not authored: each offer that holds the card fills it in.
        WeaponUpgradeSettings weapon;

        // A weapon card shows the weapon it hands out; every other card its own picture and name.
        glm::vec4 GetSprite() const { return type == UpgradeType::weapon ? weapon.sprite : sprite; }
        const std::string& GetName() const { return type == UpgradeType::weapon ? weapon.name : name; }

        OUTPOST_FIELDS(UpgradeSettings, OUTPOST_FIELD(type), OUTPOST_FIELD(sprite), OUTPOST_FIELD(name));

    private:
        glm::vec4 sprite{1.0f};
        std::string name;
    };

    // The cards this area can offer. An offer is completed only from distinct types, so a full offer needs
    // three of them (the turret area: all four turret kinds); with fewer the offer is shorter.
    std::vector<UpgradeSettings> settings;
    // The hand weapons in order of priority, index 0 first: a weapon card hands out the weapon after the one
    // the weaker hand holds.
    std::vector<WeaponUpgradeSettings> weaponPriority;

    OUTPOST_FIELDS(UpgradeSettingsSO, OUTPOST_FIELD(settings), OUTPOST_FIELD(weaponPriority));

    // Draws the offer for `mode`: the fence turrets' offer (which follows the turrets built and upgraded in
    // this attempt), the hero's (whose weapon card follows the hands; `rightMin` then tells which hand it
    // equips) or, for every other area, three random cards. `rightMin` is false unless a weapon card was
    // considered with the right hand the weaker one.
    //
    // The list is this asset's own work list, cleared and refilled by every offer: it stays valid until the
    // next one. Its entries point into `settings`.
    const std::vector<UpgradeSettings*>& GetUpgrades(UpgradeMode mode, bool& rightMin);

    // What a weapon card would do for hands holding `left` and `right`: which hand it equips (`rightMin`:
    // the right hand holds the weapon earlier in the priority; ties go to the left) and the index in
    // `weaponPriority` of the weapon it hands out, or nothing when there is no card to make: the weaker hand
    // already holds the last weapon, or the list has no weapon after it. A hand whose weapon the list lacks
    // (an empty hand, when `none` is not listed) makes the card hand out the entry at index 1.
    struct WeaponChoice
    {
        bool rightMin = false;
        std::optional<size_t> index;
    };
    WeaponChoice ChooseWeapon(CharacterWeaponType left, CharacterWeaponType right) const;

private:
    void RandomOffer();
    void HeroOffer(bool& rightMin);
    void TurretOffer();

    // Picks random entries until the offer holds `size` cards or no entry of `settings` could still join it
    // (`canJoin`, a check without side effects), so an area with too few distinct types ends with what it
    // has instead of drawing forever. While a card can still join, the draws are exactly those of picking
    // until the offer is full. `take` is called with each picked entry whose type is not in the offer yet
    // and adds it or drops it.
    template <class CanJoin, class Take>
    void Pick(size_t size, CanJoin&& canJoin, Take&& take);
    bool Offers(UpgradeType type) const;
    // The index in `weaponPriority` of the first entry of that type; -1 when there is none.
    int PriorityIndex(CharacterWeaponType type) const;

    std::vector<UpgradeSettings*> _upgrades;
};

} // namespace Scriptables
