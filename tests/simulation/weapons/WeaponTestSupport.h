#pragma once

#include "flow/hero/HeroTestSupport.h"

#include "engine/content/FieldRules.h"
#include "engine/core/Time.h"
#include "engine/ecs/EntityManager.h"
#include "engine/ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "flow/HeroSpawner.h"
#include "simulation/BaseAnimation.h"
#include "simulation/BaseHealthBarController.h"
#include "simulation/WeaponModelChanger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Every call the scene-side doubles below receive, in order, as "Name value" lines. Shared, so a test still
// reads what an object received after the object is gone.
struct SceneCalls
{
    static inline std::vector<std::string> log;

    static void Record(const std::string& call) { log.push_back(call); }
    static void Record(const std::string& call, double value)
    {
        log.push_back(call + " " + Engine::FormatNumber(value));
    }
    // The logged calls that start with `name`.
    static std::vector<std::string> Named(const std::string& name)
    {
        std::vector<std::string> found;
        for (const std::string& call : log)
        {
            if (call.rfind(name, 0) == 0)
            {
                found.push_back(call);
            }
        }
        return found;
    }
};

class RecordingHealthBar final : public BaseHealthBarController
{
public:
    OUTPOST_FIELDS(RecordingHealthBar);
    void Initialize(float maxHealth) override { SceneCalls::Record("Initialize", maxHealth); }
    void TakeDamage(float amount) override { SceneCalls::Record("TakeDamage", amount); }
    void Heal(float amount) override { SceneCalls::Record("Heal", amount); }
};

class RecordingAnimation final : public BaseAnimation
{
public:
    OUTPOST_FIELDS(RecordingAnimation);
    void SetMovementData(glm::vec3 moveDir, glm::vec3 lookDir) override
    {
        SceneCalls::Record("SetMovementData");
        lastMove = moveDir;
        lastLook = lookDir;
    }
    void SetAttacking(bool isAttacking) override { SceneCalls::Record("SetAttacking", isAttacking ? 1 : 0); }
    void SetJump() override { SceneCalls::Record("SetJump"); }
    void SetShoot() override { SceneCalls::Record("SetShoot"); }

    glm::vec3 lastMove{-1.0f};
    glm::vec3 lastLook{-1.0f};
};

// The hero of these tests: the hero of the hero tests with a recording animation and health bar, and the
// weapon holder on "Hands" with a pistol and an AK model in each hand. Each model flashes its muzzle effect
// when it shoots.
inline std::string WeaponModel(const std::string& hand, const std::string& name)
{
    const std::string muzzle = "#" + hand + "/" + name + "/Muzzle";
    return R"({"name": ")" + name + R"(", "position": [0, 0, 0.1],
        "components": [{"type": "WeaponController", "_shootPoint": ")" +
           muzzle + R"(", "_playOnShoot": [")" + muzzle + R"("]}],
        "children": [{"name": "Muzzle", "position": [0, 0, 0.3], "components": [
            {"type": "ParticleSystem", "playOnAwake": false, "looping": false}]}]})";
}

inline std::string HandModels(const std::string& hand)
{
    return R"([{"type": "pistol", "weaponCon": "#)" + hand + R"(/Pistol"}, {"type": "ak", "weaponCon": "#)" + hand +
           R"(/Ak"}])";
}

inline std::string HandObject(const std::string& hand, float x)
{
    return R"({"name": ")" + hand + R"(", "position": [)" + std::to_string(x) + R"(, 1, 0.4],
        "components": [{"type": "CharacterWeaponAuthoring"}], "children": [)" +
           WeaponModel(hand, "Pistol") + ", " + WeaponModel(hand, "Ak") + "]}";
}

inline std::string WeaponHeroTemplate(const std::string& name, const std::string& settings)
{
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "CharacterAuthoring", "_settings": "asset:)" +
           settings + R"("},
        {"type": "MonoBridgeDataAuthoring", "anim": "#Model", "weapon": "#Hands", "healthBar": "#Bar"},
        {"type": "PlayerAuthoring"},
        {"type": "ConvertToEntity", "conversionMode": "ConvertAndInjectGameObject"}],
     "children": [
        {"name": "Model", "components": [{"type": "RecordingAnimation"}]},
        {"name": "Bar", "components": [{"type": "RecordingHealthBar"}]},
        {"name": "Hands", "components": [{"type": "WeaponModelChanger", "_left": )" +
           HandModels("LeftWeapon") + R"(, "_right": )" + HandModels("RightWeapon") + R"(,
            "_leftWeaponGO": "#LeftWeapon", "_rightWeaponGO": "#RightWeapon"}]},
        )" +
           HandObject("LeftWeapon", -0.5f) + ",\n" + HandObject("RightWeapon", 0.5f) + "]}";
}

// Gun settings of the tests: per-level tables whose values tell the levels apart.
inline const char* const kPistolSettings = R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/pistol",
    "_damage": [10, 20, 30], "_hitAmount": [1, 2], "_impulse": [0.5, 1.5], "_fireRate": [0.5, 0.25]})";
inline const char* const kAkSettings = R"({"type": "MachineGunSettingsSO", "_bullet": "template:bullets/ak",
    "_damage": [7], "_hitAmount": [3], "_impulse": [2], "_fireRate": [0.2]})";

// The hero game of the hero tests, with the weapon hero above as hero A (fire-rate factor 0.5), gun settings
// for the pistol and the AK (none for the other kinds), an upgrade manager that knows them, and the scene's
// entity spawner. `rig.json` is a gun model on its own: a WeaponController on "Gun" whose muzzle flashes (with
// a child spark) at each shot and whose smoke, a sibling of the gun, rises 0.5 s later.
inline void WriteWeaponContent(const TestContent& content, bool levelLater = false)
{
    WriteGameContent(content, levelLater);
    content.WriteAll({
        {"assets/heroes/a.json", R"({"type": "PlayerSettingsSO", "maxVelocity": 5, "acceleration": 30,
            "_health": [90], "_aimDistance": [8], "_longAimDistance": [12], "fireRateMod": 0.5})"},
        {"templates/hero_a.json", WeaponHeroTemplate("HeroA", "heroes/a")},
        {"assets/guns/pistol.json", kPistolSettings},
        {"assets/guns/ak.json", kAkSettings},
        {"templates/bullets/pistol.json", R"({"name": "PistolBullet"})"},
        {"templates/bullets/ak.json", R"({"name": "AkBullet"})"},
        {"templates/coin.json", R"({"name": "Coin"})"},
        {"templates/rig.json", R"({"name": "Rig", "children": [
            {"name": "Gun", "components": [{"type": "WeaponController", "_shootPoint": "#Gun/Muzzle",
                "_playOnShoot": ["#Gun/Muzzle"], "_delay": 0.5, "_afterDelay": ["#Smoke"]}],
             "children": [{"name": "Muzzle", "position": [0, 0, 0.5], "rotation": [0, 90, 0], "components": [
                {"type": "ParticleSystem", "playOnAwake": false, "looping": false}],
                "children": [{"name": "Spark", "components": [
                    {"type": "ParticleSystem", "playOnAwake": false, "looping": false}]}]}]},
            {"name": "Smoke", "components": [
                {"type": "ParticleSystem", "playOnAwake": false, "looping": false}]}]})"},
    });

    // The hero tests' scene with a configured upgrade manager and an entity spawner.
    const std::filesystem::path scenePath = content.Path() / "scenes/1.json";
    std::stringstream text;
    text << std::ifstream(scenePath).rdbuf();
    std::string scene = text.str();
    const std::string upgrades =
        R"({"name": "Upgrades", "components": [{"type": "UpgradeManager", "_heroes": "asset:heroes/catalogue"}]})";
    const size_t at = scene.find(upgrades);
    ASSERT_NE(at, std::string::npos) << "the hero tests' scene has changed; the upgrade manager is not found";
    scene.replace(at, upgrades.size(), R"({"name": "Upgrades", "components": [{"type": "UpgradeManager",
            "_weapons": [{"type": "pistol", "settings": "asset:guns/pistol"},
                         {"type": "ak", "settings": "asset:guns/ak"}],
            "_heroes": "asset:heroes/catalogue"}]},
        {"name": "Spawner", "components": [{"type": "EntitySpawner", "_collectible": "template:coin"}]})");
    content.Write("scenes/1.json", scene);
}

inline void RegisterWeaponSceneTypes(Engine::ComponentTypeRegistry& registry)
{
    RegisterGameSceneTypes(registry);
    RegisterIfMissing<RecordingHealthBar>(registry);
    RegisterIfMissing<RecordingAnimation>(registry);
}

// Frames of a quarter second keep the world's clock exact (sums of binary fractions), so tests can name the
// game time of each frame.
inline constexpr float kFrameSeconds = 0.25f;

inline GameHarnessOptions WeaponOptions(const TestContent& content, bool levelLater)
{
    WriteWeaponContent(content, levelLater);
    GameHarnessOptions options = HeroOptions(content.Path());
    options.registerComponents = RegisterWeaponSceneTypes;
    options.frameSeconds = kFrameSeconds;
    return options;
}

// The game scene of the content above, its hero ready once Start() returns, game time running.
class WeaponGame
{
public:
    explicit WeaponGame(bool levelLater = false) : game(WeaponOptions(content, levelLater)) { SceneCalls::log.clear(); }
    ~WeaponGame() { SceneCalls::log.clear(); }

    // Loads the scene and plays frames until the hero is ready, then lets game time run again (the start
    // screen stopped it) and plays one more frame, in which the holder equips the saved hands.
    void Start()
    {
        game.LoadScene(1);
        WaitUntilReady();
    }

    void WaitUntilReady()
    {
        for (int frame = 0; frame < 20 && !Managers::HeroSpawner::Ready(); ++frame)
        {
            game.StepFrames(1);
        }
        ASSERT_TRUE(Managers::HeroSpawner::Ready()) << "the hero never got ready";
        Engine::Time::SetTimeScale(1.0f);
        game.StepFrames(1);
    }

    // Switches the authored-inactive level controller on (content written with `levelLater`).
    void ActivateLevel()
    {
        for (Engine::GameObject* root : Engine::SceneManager::activeScene().rootObjects())
        {
            if (root->name() == "Game")
            {
                if (Engine::Transform* manager = root->transform().Find("GameManager"))
                {
                    manager->gameObject().SetActive(true);
                    return;
                }
            }
        }
        ADD_FAILURE() << "the scene has no GameManager object";
    }

    Engine::EntityManager& entities() { return game.entities(); }
    Engine::Entity hero() { return Managers::HeroSpawner::instance->player(); }
    WeaponModelChanger& holder()
    {
        WeaponModelChanger* found = WeaponModelChanger::instance.Get();
        EXPECT_NE(found, nullptr) << "the hero has no weapon holder";
        return *found;
    }
    // An object of the hero ("Hands", "RightWeapon/Pistol/Muzzle").
    Engine::GameObject& HeroPart(const std::string& path)
    {
        const auto* scene = entities().TryGet<Engine::SceneTransform>(hero());
        Engine::Transform* root = scene != nullptr ? scene->Value.Get() : nullptr;
        Engine::Transform* found = root != nullptr ? root->Find(path) : nullptr;
        EXPECT_NE(found, nullptr) << "the hero has no object \"" << path << "\"";
        return found != nullptr ? found->gameObject() : *Engine::SceneManager::activeScene().rootObjects().front();
    }
    double Now() { return game.world().Time().ElapsedTime; }

    TestContent content;
    GameHarness game;
};
