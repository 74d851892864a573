/*
 * Turns an enemy kind into a template by way of the played level's theme, and reads the theme
 * table from JSON. A lookup goes from level to theme to list, and the list makes the final choice
 * by kind. Each step that fails logs its own error and gives back an empty reference, so callers
 * must be ready for one.
 */
#include "simulation/EnemyPrefabsCatalog.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Enemies::SpawnSystem
{

const EnemyPrefabListSO* EnemyDictionary::Find(SpawnEnemyType theme) const
{
    const auto found = lists.find(theme);
    return found != lists.end() ? found->second.Get() : nullptr;
}

Engine::TemplateRef EnemyPrefabsCatalog::GetPrefabOfType(EnemyType type) const
{
    // Asked anew on each call, so the same catalog follows whichever level is being played.
    const Managers::LevelLayout* level = SharedECS::LevelLink::Current().PlayedLayout();
    if (level == nullptr)
    {
        Engine::Log::Error(Engine::Format("EnemyPrefabsCatalog \"{0}\": no level is being played, so there is no "
                                          "enemy theme; no {1} enemy is made",
                                          {name, Engine::EnumName(type)}));
        return {};
    }
    const EnemyPrefabListSO* list = _enemies.Find(level->enemyType);
    if (list == nullptr)
    {
        Engine::Log::Error(Engine::Format("EnemyPrefabsCatalog \"{0}\": no enemy list for the level's theme {1}; "
                                          "no {2} enemy is made",
                                          {name, Engine::EnumName(level->enemyType), Engine::EnumName(type)}));
        return {};
    }
    return list->GetPrefabOfType(type);
}

} // namespace Enemies::SpawnSystem

namespace
{

std::string ThemeNames()
{
    std::string names;
    for (std::string_view theme : Engine::EnumValueNames<SpawnEnemyType>())
    {
        // The separator goes before each name but the first, giving "a, b, c" with no trailing
        // comma.
        names += names.empty() ? "" : ", ";
        names += theme;
    }
    return names;
}

} // namespace

std::string Engine::FieldCodec<Enemies::SpawnSystem::EnemyDictionary>::Expected()
{
    return "an object from theme names to \"asset:<path>\" enemy lists";
}

bool Engine::FieldCodec<Enemies::SpawnSystem::EnemyDictionary>::Read(const Json& json,
                                                                     Enemies::SpawnSystem::EnemyDictionary& out,
                                                                     ReadContext& context)
{
    using ListRef = AssetRef<Enemies::SpawnSystem::EnemyPrefabListSO>;
    if (!json.is_object())
    {
        context.Fail(Expected(), &json);
        return false;
    }
    // Entries gather in a local table, so a failed read leaves `out` untouched even when some
    // entries were good.
    Enemies::SpawnSystem::EnemyDictionary read;
    bool ok = true;
    for (const auto& [key, value] : json.items())
    {
        FieldScope scope(context, key);
        const std::optional<SpawnEnemyType> theme = EnumFromName<SpawnEnemyType>(key);
        if (!theme)
        {
            context.Error("unknown theme (known themes: " + ThemeNames() + ")");
            ok = false;
            // Goes on after a bad entry, so one load reports the problems of all keys rather than
            // just the first.
            continue;
        }
        ListRef list;
        // The null check runs only on a reference that was read successfully, so a malformed value
        // is not also reported as null.
        if (!FieldCodec<ListRef>::Read(value, list, context) || !NotNull().Check(list, &value, context))
        {
            ok = false;
            continue;
        }
        read.lists[*theme] = list;
    }
    if (ok)
    {
        out = std::move(read);
    }
    return ok;
}
