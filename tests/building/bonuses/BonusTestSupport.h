/*
 * Sets up everything between an offer and its reward, so that a test only needs Offer, Tap, Grant
 * or Refuse and the state readers. The templates and the settings asset are written as content
 * files and refer to each other by name; the constructor then instantiates the bonuses and
 * switches them on. The helpers find buttons by their path below root, so the names in the
 * template are part of the interface the tests use.
 */
#pragma once

// The bonus manager and its buttons on the combat scene: the magnet, nuke and heal buttons authored as the
// game scene holds them, the ads suite ready to show advertisements, and a ready hero.

#include "simulation/damage/CombatTestSupport.h"

#include "building/BonusManager.h"
#include "building/HealBonus.h"
#include "building/MagnetBonus.h"
#include "building/NukeBonus.h"
#include "engine/content/Instantiate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "harness/RegisteredSystems.h"
#include "sdk/TamberAds.h"
#include "simulation/CollectiblesSystem.h"
#include "simulation/EnemySpawnManager.h"
#include "simulation/LevelLayout.h"
#include "simulation/LevelLink.h"

#include <gtest/gtest.h>

#include <string>

// The tests rely on several details here. The third entry repeats the magnet type but points at
// the Nuke button, to expose a wrong choice of entry. The magnet's _bonusTimer of 15 and the
// healTime of 5 are the seconds the tests count against.
inline constexpr const char* kBonusesTemplate = R"({"name": "Bonuses", "components": [
    {"type": "BonusManager",
     "_heal": {"type": "nuke", "eventName": "Heal_rv", "bonus": "#Heal", "showPercent": 0.3, "healTime": 5},
     "_bonuses": [{"type": "magnet", "eventName": "Magnet_rv", "bonus": "#Magnet"},
                  {"type": "nuke", "eventName": "Nuke_rv", "bonus": "#Nuke"},
                  {"type": "magnet", "eventName": "Second_rv", "bonus": "#Nuke"}]}],
  "children": [
    {"name": "Magnet", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "MagnetBonus", "_fill": "#Magnet/Fill", "_button": "#Magnet", "_bonusTimer": 15}],
     "children": [{"name": "Fill", "components": [{"type": "Image", "_fillMethod": "Radial360"}]}]},
    {"name": "Nuke", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "NukeBonus", "_fill": "#Nuke/Fill", "_button": "#Nuke", "_nukeDrop": "template:drop"}],
     "children": [{"name": "Fill", "components": [{"type": "Image", "_fillMethod": "Radial360"}]}]},
    {"name": "Heal", "components": [{"type": "Image"}, {"type": "Button"},
        {"type": "HealBonus", "_fill": "#Heal/Fill", "_button": "#Heal"}],
     "children": [{"name": "Fill", "components": [{"type": "Image"}]}]}]})";

// Second link of the nuke's chain: the NukeBonus button names this drop, the drop names the blast,
// and the blast names the nuke settings. Renaming one means changing the reference before it and
// the file name in the constructor.
inline constexpr const char* kDropTemplate = R"({"name": "Drop", "components": [
    {"type": "NukeDrop", "_nukePrefab": "template:blast", "_dropDuration": 2, "_disableJoystickDuration": 5,
     "_cameraDuration": 4, "_camera": "#Camera", "_preview": "#Preview"}],
  "children": [{"name": "Preview"}, {"name": "Camera", "components": [{"type": "FollowCamera", "priority": 50}]}]})";

inline constexpr const char* kBlastTemplate = R"({"name": "Blast", "components": [
    {"type": "NukeAuthoring", "_settings": "asset:nuke"}, {"type": "ConvertToEntity"}]})";

inline constexpr const char* kNukeSettings =
    R"({"type": "NukeSettingsSO", "_radius": 10, "_duration": 2, "_damage": 5, "_startRadius": 2})";

class BonusGame
{
public:
    BonusGame()
    {
        // The files must exist before Instantiate below looks up the bonuses template.
        combat.content.WriteAll({{"templates/bonuses.json", kBonusesTemplate},
                                 {"templates/drop.json", kDropTemplate},
                                 {"templates/blast.json", kBlastTemplate},
                                 {"assets/nuke.json", kNukeSettings}});
        combat.game.sdk().mediation.initialized = true;
        TamberAds::Initialize();
        // Magnet() dereferences this system without a check, so it has to be registered for every
        // game.
        AddAsRegistered<SharedECS::Systems::CollectiblesSystem>(combat.game.world().SimulationGroup());
        root = Engine::Instantiate(Engine::TemplateRef("bonuses"));
        // EXPECT and not ASSERT, because ASSERT returns from its function in a way a constructor
        // does not allow.
        EXPECT_NE(root, nullptr);
        // Fetched once, so it stays the first manager even when a test instantiates a second copy.
        manager = BonusManager::instance.Get();
        hero = combat.MakeReadyHero();
        // The start tap shows the manager.
        root->SetActive(true);
    }

    // The path must name an existing child, with a slash for deeper ones such as Magnet/Fill,
    // because the result of Find is dereferenced directly.
    Engine::GameObject& Object(const std::string& path) { return root->transform().Find(path)->gameObject(); }
    // True only if root is active too, which is why the constructor switches it on.
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    template <class T>
    T& Button(const std::string& path)
    {
        return *Object(path).GetComponent<T>();
    }
    float Fill(const std::string& path) { return Object(path + "/Fill").GetComponent<Engine::Image>()->fillAmount(); }

    // Invokes the click event directly, with no pointer involved.
    void Tap(const std::string& path) { Object(path).GetComponent<Engine::Button>()->onClick.Invoke(); }
    // Ends the advertisement that a tap has started, as watched to the end; Refuse ends it as
    // closed early. Tests assert the returned bool, so a missing advertisement does not go
    // unnoticed.
    bool Grant() { return combat.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Completed); }
    bool Refuse() { return combat.game.sdk().mediation.FinishAd(Sdk::AdOutcome::Closed); }
    bool Magnet()
    {
        return combat.game.world().GetExistingSystem<SharedECS::Systems::CollectiblesSystem>()->IsBonusMagnet;
    }

    // Sets only the type. The length of the countdown is passed to Show separately.
    Managers::BonusInfo Offer(BonusType type)
    {
        Managers::BonusInfo info;
        info.type = type;
        return info;
    }

    // Declared first, so it is built before the members that refer to its scene and entities, and
    // destroyed after them.
    CombatGame combat;
    Engine::GameObject* root = nullptr;
    BonusManager* manager = nullptr;
    Character hero;
};
