#include "building/AllyGirlShop.h"

#include "engine/content/Instantiate.h"
#include "simulation/state/SaveFile.h"

#include <glm/gtc/quaternion.hpp>

void AllyGirlShop::Awake()
{
    // She registers herself when she converts.
    Ally = Engine::Entity::Null;
    instance = this;
}

void AllyGirlShop::Start()
{
    // A resumed attempt in which she was bought gets her back.
    if (SaveFile::instance().gameData.GetShopItemBuilt(type))
    {
        PlaceAlly();
    }
}

void AllyGirlShop::OnDestroy()
{
    Ally = Engine::Entity::Null;
    if (instance.Get() == this)
    {
        instance = nullptr;
    }
}

void AllyGirlShop::OnUpgrade()
{
    SaveFile::MidGameSave& save = SaveFile::instance().gameData;
    if (save.GetShopItemBuilt(type))
    {
        // Unlike the other shops the ally's cards follow the shop's own type.
        ShowUpgrades(type);
        return;
    }
    PlaceAlly();
    save.SetShopItemBuilt(type);
}

// Stub: her weapon and what the ally cards write into it arrive with the ally. Until then a card changes only
// its saved count.
void AllyGirlShop::Upgrade() {}

void AllyGirlShop::PlaceAlly()
{
    if (const Engine::Transform* spawnPoint = _spawnPoint.Get())
    {
        Engine::Instantiate(_prefab, spawnPoint->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
}
