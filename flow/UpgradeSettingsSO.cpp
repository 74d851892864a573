#include "flow/UpgradeSettingsSO.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "simulation/WeaponModelChanger.h"
#include "simulation/state/SaveFile.h"

#include <algorithm>

namespace Scriptables
{

namespace
{

constexpr size_t kOfferSize = 3;
// Past four upgraded turrets there is nothing left to upgrade on them, and the offer shrinks to two cards.
constexpr int kMaxTurretUpgrades = 4;
// A fifth turret has no place on the fences.
constexpr int kMaxTurretsBuilt = 4;

} // namespace

const std::vector<UpgradeSettingsSO::UpgradeSettings*>& UpgradeSettingsSO::GetUpgrades(UpgradeMode mode, bool& rightMin)
{
    rightMin = false;
    switch (mode)
    {
    case UpgradeMode::turret:
        TurretOffer();
        break;
    case UpgradeMode::player:
        HeroOffer(rightMin);
        break;
    default:
        RandomOffer();
        break;
    }
    return _upgrades;
}

template <class CanJoin, class Take>
void UpgradeSettingsSO::Pick(size_t size, CanJoin&& canJoin, Take&& take)
{
    const auto anyCanJoin = [&]
    {
        return std::any_of(settings.begin(), settings.end(),
                           [&](const UpgradeSettings& entry) { return !Offers(entry.type) && canJoin(entry); });
    };
    while (_upgrades.size() < size && anyCanJoin())
    {
        UpgradeSettings& picked = settings[Engine::GlobalRandom::Range(0, static_cast<int>(settings.size()))];
        if (!Offers(picked.type))
        {
            take(picked);
        }
    }
}

void UpgradeSettingsSO::RandomOffer()
{
    _upgrades.clear();
    Pick(
        kOfferSize, [](const UpgradeSettings&) { return true; },
        [this](UpgradeSettings& entry) { _upgrades.push_back(&entry); });
}

void UpgradeSettingsSO::HeroOffer(bool& rightMin)
{
    _upgrades.clear();
    rightMin = false;

    // The hands as they are now: nothing below changes them.
    const WeaponModelChanger* hands = WeaponModelChanger::instance.Get();
    std::optional<WeaponChoice> choice;
    if (hands != nullptr)
    {
        choice = ChooseWeapon(hands->leftType(), hands->rightType());
    }
    else
    {
        Engine::Log::Error(Engine::Format("UpgradeSettingsSO \"{0}\": there is no hero weapon holder; no weapon card "
                                          "is offered",
                                          {name}));
    }

    Pick(
        kOfferSize,
        [&](const UpgradeSettings& entry) { return entry.type != UpgradeType::weapon || (choice && choice->index); },
        [&](UpgradeSettings& entry)
        {
            if (entry.type != UpgradeType::weapon)
            {
                _upgrades.push_back(&entry);
                return;
            }
            if (!choice)
            {
                return;
            }
            // Every weapon card looked at decides the hand, even one that is then dropped.
            rightMin = choice->rightMin;
            if (choice->index)
            {
                entry.weapon = weaponPriority[*choice->index];
                _upgrades.push_back(&entry);
            }
        });
}

UpgradeSettingsSO::WeaponChoice UpgradeSettingsSO::ChooseWeapon(CharacterWeaponType left,
                                                                CharacterWeaponType right) const
{
    const int leftIndex = PriorityIndex(left);
    const int rightIndex = PriorityIndex(right);
    WeaponChoice choice;
    choice.rightMin = rightIndex < leftIndex;
    const int weaker = std::min(leftIndex, rightIndex);
    const int count = static_cast<int>(weaponPriority.size());
    if (weaker >= count - 1)
    {
        return choice; // the weaker hand already holds the last weapon of the list
    }
    const int next = weaker == -1 ? 1 : weaker + 1;
    // A list of one weapon has no entry at index 1: no card rather than a weapon from past its end.
    if (next < count)
    {
        choice.index = static_cast<size_t>(next);
    }
    return choice;
}

void UpgradeSettingsSO::TurretOffer()
{
    _upgrades.clear();
    SaveFile& save = SaveFile::instance();
    const int built = save.GetUpgrade(UpgradeType::turretBuilt);

    // The first purchase builds a turret: that card alone.
    if (built == 0)
    {
        const auto first =
            std::find_if(settings.begin(), settings.end(),
                         [](const UpgradeSettings& entry) { return entry.type == UpgradeType::turretBuilt; });
        if (first != settings.end())
        {
            _upgrades.push_back(&*first);
        }
        return;
    }

    const int upgraded = save.GetUpgrade(UpgradeType::turretUpgrade);
    const size_t size = upgraded < kMaxTurretUpgrades ? kOfferSize : kOfferSize - 1;
    const auto canJoin = [&](const UpgradeSettings& entry)
    {
        switch (entry.type)
        {
        case UpgradeType::turretUpgrade:
            // Each built turret is upgraded once at most.
            return upgraded < built && upgraded < kMaxTurretUpgrades;
        case UpgradeType::turretBuilt:
            return built < kMaxTurretsBuilt;
        default:
            return true;
        }
    };
    Pick(size, canJoin,
         [&](UpgradeSettings& entry)
         {
             if (canJoin(entry))
             {
                 _upgrades.push_back(&entry);
             }
         });
}

bool UpgradeSettingsSO::Offers(UpgradeType type) const
{
    return std::any_of(_upgrades.begin(), _upgrades.end(),
                       [type](const UpgradeSettings* entry) { return entry->type == type; });
}

int UpgradeSettingsSO::PriorityIndex(CharacterWeaponType type) const
{
    for (size_t i = 0; i < weaponPriority.size(); ++i)
    {
        if (weaponPriority[i].type == type)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace Scriptables
