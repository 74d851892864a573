/*
 * Selected passes the save record's hero type to Find, which resolves it against the catalogue and
 * words its errors through TypeText.
 */
#include "flow/HeroLookup.h"

#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "simulation/state/SaveFile.h"

#include <string>

std::string HeroLookup::TypeText(HeroType type)
{
    const std::string_view name = Engine::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

const HeroContainerSO::HeroContainer* HeroLookup::Find(const HeroContainerSO* heroes, HeroType type)
{
    // The empty catalogue has to be ruled out first, because the fallback further down reads entry
    // 0 without checking the length again.
    if (heroes == nullptr || heroes->Length() == 0)
    {
        Engine::Log::Error(Engine::Format("HeroLookup: there is no hero catalogue (or it is empty); no hero of type "
                                          "\"{0}\" can be made",
                                          {TypeText(type)}));
        return nullptr;
    }
    if (const HeroContainerSO::HeroContainer* entry = heroes->GetHero(type))
    {
        return entry;
    }
    const HeroContainerSO::HeroContainer& first = heroes->GetData(0);
    Engine::Log::Error(Engine::Format("HeroLookup: the hero catalogue \"{0}\" has no hero of type \"{1}\"; its first "
                                      "entry \"{2}\" ({3}) is used instead",
                                      {heroes->name, TypeText(type), first.name, TypeText(first.type)}));
    // The result is not null here, yet its type differs from the one asked for, so callers should
    // read the type from the entry.
    return &first;
}

const HeroContainerSO::HeroContainer* HeroLookup::Selected(const HeroContainerSO* heroes)
{
    return Find(heroes, SaveFile::instance().selectedHero);
}
