/*
 * Looks up the card settings of an upgrade area and reads that lookup table from JSON content. The
 * reader turns each object key into an area and each value into a settings reference, and
 * GetUpgrades later searches the finished map. A bad key or value makes the whole read fail.
 */
#include "flow/UpgradesContainerSO.h"

#include "engine/core/EnumNames.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Scriptables
{

UpgradeSettingsSO* UpgradesContainerSO::GetUpgrades(UpgradeMode mode) const
{
    const auto found = _upgrades.settings.find(mode);
    return found != _upgrades.settings.end() ? found->second.Get() : nullptr;
}

} // namespace Scriptables

namespace
{

std::string ModeNames()
{
    std::string names;
    for (std::string_view mode : Engine::EnumValueNames<UpgradeMode>())
    {
        names += names.empty() ? "" : ", ";
        names += mode;
    }
    return names;
}

} // namespace

std::string Engine::FieldCodec<Scriptables::UpgradeDictionary>::Expected()
{
    return "an object from upgrade area names to \"asset:<path>\" card settings";
}

bool Engine::FieldCodec<Scriptables::UpgradeDictionary>::Read(const Json& json, Scriptables::UpgradeDictionary& out,
                                                              ReadContext& context)
{
    using SettingsRef = AssetRef<Scriptables::UpgradeSettingsSO>;
    if (!json.is_object())
    {
        context.Fail(Expected(), &json);
        return false;
    }
    // Filled aside and moved into `out` only when every entry was good, so a failed read leaves
    // `out` untouched. An empty object is accepted and gives an empty table.
    Scriptables::UpgradeDictionary read;
    bool ok = true;
    for (const auto& [key, value] : json.items())
    {
        FieldScope scope(context, key);
        const std::optional<UpgradeMode> mode = EnumFromName<UpgradeMode>(key);
        if (!mode)
        {
            context.Error("unknown upgrade area (known areas: " + ModeNames() + ")");
            ok = false;
            // Goes on with the next key, so one read reports every bad entry and not just the
            // first.
            continue;
        }
        SettingsRef settings;
        // The null check runs only on a reference that was read successfully.
        if (!FieldCodec<SettingsRef>::Read(value, settings, context) || !NotNull().Check(settings, &value, context))
        {
            ok = false;
            continue;
        }
        read.settings[*mode] = settings;
    }
    if (ok)
    {
        out = std::move(read);
    }
    return ok;
}
