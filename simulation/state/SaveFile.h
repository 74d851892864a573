#pragma once

#include "simulation/state/GameEnums.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// The one save record of the app: level progress, currencies, heroes, the level attempt in progress and
// the copies of the remote-configuration values. It lives from its first access to the end of the process,
// on the main thread only. Everything changes its fields in memory; the file is written only through
// SaveToDefaultPath (or ResetSave).
//
// The file is "settings.data" in the data folder: Base64 of the UTF-8 of the record as indented JSON, the
// fields below in declaration order as keys, enumerations as integers, enum-keyed maps with the value
// names as keys (in value order). Reading applies the file on top of the defaults: missing keys keep their
// defaults, keys the record doesn't have are ignored, and a single bad entry (an unknown map key, an
// enumeration value out of range, a value of the wrong type, a count, level, index or amount below 0 or
// past anything the game reaches) is skipped and logged without costing the rest of the save.
class SaveFile
{
public:
    // The level attempt in progress, saved as "gameData". Replaced by a fresh one whenever an attempt ends,
    // so holders must fetch it again through the record rather than keep a reference.
    class MidGameSave
    {
        friend class SaveFile; // the save format reads and writes the two maps

        // Declared first because the file writes them first.
        std::map<UpgradeMode, int> _shopLevel;
        std::map<UpgradeMode, bool> _shopItemBuilt;

    public:
        int soldierAmount = 0;
        int engineerAmount = 0;
        int wave = 0;           // 0-based wave being played
        int subWave = 0;        // 0-based subwave within the wave
        int currentSubWave = 0; // 1-based subwave over the whole level, stored when the app is left mid-level
        CharacterWeaponType rightHand = CharacterWeaponType::pistol;
        CharacterWeaponType leftHand = CharacterWeaponType::none;
        std::vector<int> savedFences; // indices of the fence sites standing in this attempt

        // Purchases made in the shop of that mode. A missing key is added with 0, so it reaches the file.
        int GetShopLevel(UpgradeMode mode);
        // Adds one purchase.
        void SetShopLevel(UpgradeMode mode);
        // Whether the shop of that mode has built its item. A missing key is added as false.
        bool GetShopItemBuilt(UpgradeMode mode);
        // Marks the item of that mode built.
        void SetShopItemBuilt(UpgradeMode mode);

        // True when an interrupted attempt is to be resumed: past the first subwave, or anything bought.
        bool WasSavedMidGame() const;
    };

    // A save file that fails to load is kept beside the new one under its name with this added.
    static constexpr const char* kBackupSuffix = ".bad";

    // The record, created on first access: the file is loaded (or migrated, or created) then. Temporary
    // files of a save that was killed half-way are removed first.
    static SaveFile& instance();

    // Drops the record without writing it (the Application when it starts and ends, and tests), so the next
    // instance() loads again from the data folder. References taken before the call dangle afterwards.
    static void ResetInstanceForTests();

    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    int level = 0;         // index into the level list in use
    int analyticLevel = 1; // 1-based zone number shown to the player and sent with analytics
    int levelAttempt = 0;
    int bottles = 0; // the in-level coins
    int dollars = 0; // the meta currency
    HeroType selectedHero = HeroType::soldier;
    std::vector<HeroType> openedHeroes; // soldier is added after every load when missing
    MidGameSave gameData;
    std::map<UpgradeType, int> _upgrades; // card upgrades taken in this attempt; cleared with every new gameData
    // Copies of the remote-configuration values, as the loader last set them.
    int Buildings = 0;
    int wavesave = 0;
    bool canSeeInter = false;
    int rvInterstitialTimer = 0;
    int interstitialTimer = 0;
    int interstitialStartLevel = 0;
    int interstitialStartTime = 0;
    int interstitialEnabled = 0;
    int bannersEnabled = 0;
    int upgradepricing = 0;
    int rvInterstitialTimer2 = 0;
    int interstitialTimer2 = 0;
    int interstitialStartLevel2 = 0;
    bool v2Ads = false;
    bool radar = false;
    int levelOrder = 0;

    // Writes the record to "settings.data" (atomically). A failure is logged, leaves the previous file as it
    // was and returns false; the record in memory is never changed by saving.
    bool SaveToDefaultPath();

    // The card upgrades taken for that type in this attempt; a missing key is added with 0.
    int GetUpgrade(UpgradeType type);
    // Adds one upgrade of that type. Doesn't write the file.
    void SetUpgrade(UpgradeType type);

    // Starts the progress over (level, zone, attempts, currencies, upgrades, attempt state) and saves. The
    // chosen and unlocked heroes, canSeeInter and the remote copies are kept. Returns whether the save worked.
    bool ResetSave();

    // Plain-JSON copies in "settings.json", for inspecting a save by hand; the game itself never calls them.
    bool SaveToJSON();
    void LoadJson();

private:
    SaveFile() = default;

    void GetPath();
    void CheckSaveAndLoad();
    bool LoadOrCreateBase64();
    bool LoadFromBase64(std::string& error);
    bool LoadFromJSON(std::string& error);
    bool SaveToBase64();
    void OnAfterLoad();

    nlohmann::ordered_json ToJson() const;
    bool FillFromText(std::string_view text, const std::filesystem::path& source, std::string& error);
    void FillFromJson(const nlohmann::ordered_json& root, std::vector<std::string>& skipped);

    std::filesystem::path _jsonPath;
    std::filesystem::path _base64Path;

    static std::unique_ptr<SaveFile> _instance;
};
