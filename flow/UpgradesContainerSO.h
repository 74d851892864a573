#pragma once

#include "engine/content/Asset.h"
#include "engine/content/AssetRef.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/Fields.h"
#include "flow/UpgradeSettingsSO.h"
#include "simulation/state/GameEnums.h"

#include <map>

namespace Scriptables
{

// The card settings of each upgrade area. Written in content as an object keyed by area name:
//   "_upgrades": {"player": "asset:upgrades/player", "mine": "asset:upgrades/mine"}
// An area may be left out (the engineers and soldiers never open cards); a key that names no area, or a null
// settings asset, is refused at load.
struct UpgradeDictionary
{
    std::map<UpgradeMode, Engine::AssetRef<UpgradeSettingsSO>> settings;
};

} // namespace Scriptables

template <>
struct Engine::FieldCodec<Scriptables::UpgradeDictionary>
{
    static std::string Expected();
    static bool Read(const Json& json, Scriptables::UpgradeDictionary& out, ReadContext& context);
};

namespace Scriptables
{

// Where the card panel finds the cards of each upgrade area. Every area whose shop opens cards needs an
// entry.
class UpgradesContainerSO : public Engine::Asset
{
public:
    using UpgradeDictionary = Scriptables::UpgradeDictionary;

    // The card settings of `mode`; nullptr when the container has none.
    UpgradeSettingsSO* GetUpgrades(UpgradeMode mode) const;

    OUTPOST_FIELDS(UpgradesContainerSO, OUTPOST_FIELD(_upgrades));

private:
    UpgradeDictionary _upgrades;
};

} // namespace Scriptables
