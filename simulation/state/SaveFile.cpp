#include "simulation/state/SaveFile.h"

#include "engine/content/Json.h"
#include "engine/core/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

using nlohmann::ordered_json;

std::unique_ptr<SaveFile> SaveFile::_instance;

namespace
{

// The most levels a shop zone or cards of one kind an attempt can plausibly count; a larger saved count
// means a damaged file. Waves, subwaves, hires and fence sites of one level stay below it too.
constexpr int kMaxSavedCount = 1000;
// No player reaches this many zones, losses or coins; past them a save is damaged or edited.
constexpr int kMaxSavedLevel = 100'000;
constexpr int kMaxSavedAttempts = 1'000'000;
constexpr int kMaxSavedAmount = 1'000'000'000;

// The values a saved integer may take for the game to use it. A value outside is skipped like a value of
// the wrong type: the field keeps its default.
struct SavedRange
{
    const char* what;
    int min;
    int max;

    bool Contains(int value) const { return value >= min && value <= max; }
    std::string Expected() const
    {
        return std::string(what) + " from " + std::to_string(min) + " to " + std::to_string(max);
    }
};

constexpr SavedRange kCount{"a count", 0, kMaxSavedCount};
constexpr SavedRange kIndex{"an index", 0, kMaxSavedCount};
constexpr SavedRange kLevelIndex{"a level index", 0, kMaxSavedLevel};
constexpr SavedRange kZone{"a zone number", 1, kMaxSavedLevel};
constexpr SavedRange kAttempts{"an attempt count", 0, kMaxSavedAttempts};
constexpr SavedRange kAmount{"an amount", 0, kMaxSavedAmount};

// ---- writing ----

template <Engine::NamedEnum E, typename V>
ordered_json MapToJson(const std::map<E, V>& map)
{
    // An explicit object makes an empty map save as {}. A default-constructed JSON value would be
    // saved as null, which ReadMap rejects as not an object.
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : map)
    {
        const std::string_view name = Engine::EnumName(key);
        // A key outside the enumeration has no name to be saved under, and ReadMap finds entries
        // again by name only.
        assert(!name.empty() && "a saved map holds a key outside its enumeration");
        object[std::string(name)] = value;
    }
    return object;
}

// Lists store numbers where maps store names. Renumbering an enumeration therefore changes what
// the lists in existing saves mean, while renaming a value makes ReadMap drop its old entries.
template <Engine::NamedEnum E>
ordered_json EnumListToJson(const std::vector<E>& list)
{
    ordered_json array = ordered_json::array();
    for (E value : list)
    {
        array.push_back(static_cast<int>(value));
    }
    return array;
}

// ---- reading ----

// How one JSON value becomes a field of type T; nullopt when it has the wrong type or range.
template <typename T>
struct Reading;

template <>
struct Reading<int>
{
    static std::optional<int> From(const ordered_json& value)
    {
        // The parser keeps non-negative integers as unsigned, and is_number_integer accepts those
        // too, so this test comes first. 3000000000 is compared in 64 bits, exceeds 2147483647 and
        // gives nullopt instead of wrapping to a negative int.
        if (value.is_number_unsigned())
        {
            const auto number = value.get<std::uint64_t>();
            return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                       ? std::optional<int>(static_cast<int>(number))
                       : std::nullopt;
        }
        if (value.is_number_integer())
        {
            const auto number = value.get<std::int64_t>();
            return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
                       ? std::optional<int>(static_cast<int>(number))
                       : std::nullopt;
        }
        // Fractions, strings, booleans and null end here. So does 3.0, which the parser stores as
        // a floating-point number.
        return std::nullopt;
    }
    static std::string Expected() { return "a 32-bit integer"; }
};

template <>
struct Reading<bool>
{
    static std::optional<bool> From(const ordered_json& value)
    {
        // Numbers are not converted: a 0 or 1 in the file is rejected and the field keeps its
        // value.
        return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
    }
    static std::string Expected() { return "true or false"; }
};

// Enumerations are saved as their integer values.
template <Engine::NamedEnum E>
struct Reading<E>
{
    static std::optional<E> From(const ordered_json& value)
    {
        // The int reader checks type and 32-bit range first, then EnumFromInt decides whether the
        // number belongs to the enumeration.
        const std::optional<int> number = Reading<int>::From(value);
        return number ? Engine::EnumFromInt<E>(*number) : std::nullopt;
    }
    static std::string Expected()
    {
        // The upper bound comes from the count of names: with 4 names the text says 0 to 3.
        return "an integer from 0 to " + std::to_string(Engine::EnumValueNames<E>().size() - 1);
    }
};

// Applies the keys of one JSON object onto fields. A key that is missing leaves its field alone; a value
// that doesn't fit is left out and described in `skipped`, so one bad entry costs only itself.
class FieldReader
{
public:
    FieldReader(const ordered_json& object, std::string prefix, std::vector<std::string>& skipped)
        : _object(object), _prefix(std::move(prefix)), _skipped(skipped)
    {
    }

    // The field's type selects the Reading specialisation. The primary template is only declared,
    // so a field of a new type doesn't compile until it gets a specialisation of its own.
    template <typename T>
    void Read(const char* key, T& field)
    {
        const ordered_json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (const std::optional<T> read = Reading<T>::From(*value))
        {
            field = *read;
            return;
        }
        SkipValue(_prefix + key, *value, Reading<T>::Expected());
    }

    // An integer the game uses as a count, level, index or amount: outside `range` it is skipped.
    void ReadIn(const char* key, int& field, const SavedRange& range)
    {
        const ordered_json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (const std::optional<int> read = ReadInt(_prefix + key, *value, range))
        {
            field = *read;
        }
    }

    // A list of such integers; the elements outside `range` are left out.
    void ReadListIn(const char* key, std::vector<int>& field, const SavedRange& range)
    {
        const ordered_json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (!value->is_array())
        {
            SkipValue(_prefix + key, *value, "an array");
            return;
        }
        std::vector<int> list;
        for (size_t i = 0; i < value->size(); ++i)
        {
            if (const std::optional<int> read =
                    ReadInt(_prefix + key + "[" + std::to_string(i) + "]", (*value)[i], range))
            {
                list.push_back(*read);
            }
        }
        field = std::move(list);
    }

    // The list takes the file's contents; elements that don't fit are left out.
    template <typename T>
    void ReadList(const char* key, std::vector<T>& field)
    {
        const ordered_json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (!value->is_array())
        {
            SkipValue(_prefix + key, *value, "an array");
            return;
        }
        // Building a separate list replaces the old elements instead of appending to them. For a
        // list of int, [1, "x", 3] gives 1 and 3 and reports index 1; if no element fits, the
        // field ends up empty.
        std::vector<T> list;
        for (size_t i = 0; i < value->size(); ++i)
        {
            const ordered_json& element = (*value)[i];
            if (const std::optional<T> read = Reading<T>::From(element))
            {
                list.push_back(*read);
                continue;
            }
            SkipValue(_prefix + key + "[" + std::to_string(i) + "]", element, Reading<T>::Expected());
        }
        field = std::move(list);
    }

    // The map takes the file's contents; keys are value names, and an unknown name or a value that doesn't
    // fit leaves that entry out.
    template <Engine::NamedEnum E, typename V>
    void ReadMap(const char* key, std::map<E, V>& field)
    {
        ReadMap(
            key, field, [](const V&) { return true; }, Reading<V>::Expected());
    }

    // The same for a map of counts (levels bought, cards taken): a count below 0 or above kMaxSavedCount is a
    // damaged file, and is left out like a value of the wrong type.
    template <Engine::NamedEnum E>
    void ReadCountMap(const char* key, std::map<E, int>& field)
    {
        ReadMap(
            key, field, [](int count) { return kCount.Contains(count); }, kCount.Expected());
    }

private:
    std::optional<int> ReadInt(const std::string& where, const ordered_json& value, const SavedRange& range)
    {
        const std::optional<int> read = Reading<int>::From(value);
        if (!read)
        {
            SkipValue(where, value, Reading<int>::Expected());
            return std::nullopt;
        }
        if (!range.Contains(*read))
        {
            SkipValue(where, value, range.Expected());
            return std::nullopt;
        }
        return read;
    }

    template <Engine::NamedEnum E, typename V, typename Valid>
    void ReadMap(const char* key, std::map<E, V>& field, Valid valid, const std::string& expected)
    {
        const ordered_json* value = Find(key);
        if (value == nullptr)
        {
            return;
        }
        if (!value->is_object())
        {
            SkipValue(_prefix + key, *value, "an object");
            return;
        }
        std::map<E, V> map;
        for (const auto& [name, element] : value->items())
        {
            const std::optional<E> mapKey = Engine::EnumFromName<E>(name);
            if (!mapKey)
            {
                _skipped.push_back(_prefix + key + " key \"" + name + "\" (not a known name)");
                continue;
            }
            if (const std::optional<V> read = Reading<V>::From(element); read && valid(*read))
            {
                map[*mapKey] = *read;
                continue;
            }
            SkipValue(_prefix + key + "." + name, element, expected);
        }
        field = std::move(map);
    }

public:
    // The nested object under the key, or nullptr when it is missing or (logged) not an object.
    const ordered_json* ReadObject(const char* key)
    {
        const ordered_json* value = Find(key);
        if (value != nullptr && !value->is_object())
        {
            SkipValue(_prefix + key, *value, "an object");
            return nullptr;
        }
        // Null here means the key is absent, which is not reported, unlike the wrong type above.
        return value;
    }

private:
    // The returned pointer leads into the parsed document, so it is good only while that document
    // lives unchanged.
    const ordered_json* Find(const char* key) const
    {
        const auto found = _object.find(key);
        return found == _object.end() ? nullptr : &*found;
    }

    void SkipValue(const std::string& where, const ordered_json& value, const std::string& expected)
    {
        // Only the start of the value is written out: a damaged file may hold a huge one.
        constexpr size_t kShownLength = 40;
        _skipped.push_back(where + " = " + Engine::DescribeJson(&value, kShownLength) + " (expected " + expected + ")");
    }

    // The JSON object and the skipped list are held by reference and must outlive the reader. The
    // prefix is a copy and serves only the messages.
    const ordered_json& _object;
    std::string _prefix;
    std::vector<std::string>& _skipped;
};

std::string Join(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string joined;
    for (const std::string& part : parts)
    {
        // The separator goes before each part except the first, so "a" and "b" with "; " give "a;
        // b" and an empty list gives an empty string.
        if (!joined.empty())
        {
            joined.append(separator);
        }
        joined.append(part);
    }
    return joined;
}

void LogLoadFailure(const std::string& error)
{
    Engine::Log::Error("Save loading failed, creating new save. Error: " + error);
}

// A save that could not be read is kept beside the new one as "<name>.bad" before the defaults replace it:
// its bytes may still be mended by hand. One backup, replaced by the next failure.
void KeepFailedSave(const std::filesystem::path& path)
{
    const Engine::File::LoadResult bytes = Engine::File::LoadText(path);
    if (!bytes.text)
    {
        return;
    }
    std::filesystem::path backup = path;
    backup += SaveFile::kBackupSuffix;
    if (Engine::File::SaveTextAtomic(backup, *bytes.text))
    {
        Engine::Log::Warning(Engine::Format("The save that failed to load is kept as {0}", {backup.string()}));
    }
}

} // namespace

// ---- the attempt in progress ----

int SaveFile::MidGameSave::GetShopLevel(UpgradeMode mode)
{
    // try_emplace inserts 0 only when the key is absent and returns the entry's iterator either
    // way, so one lookup both reads and creates.
    return _shopLevel.try_emplace(mode, 0).first->second;
}

void SaveFile::MidGameSave::SetShopLevel(UpgradeMode mode)
{
    // A missing key starts at 0 through operator[], so the first purchase gives level 1.
    ++_shopLevel[mode];
}

bool SaveFile::MidGameSave::GetShopItemBuilt(UpgradeMode mode)
{
    return _shopItemBuilt.try_emplace(mode, false).first->second;
}

void SaveFile::MidGameSave::SetShopItemBuilt(UpgradeMode mode)
{
    _shopItemBuilt[mode] = true;
}

bool SaveFile::MidGameSave::WasSavedMidGame() const
{
    // currentSubWave is 1-based and defaults to 0, so 0 and 1 both mean nothing to resume. The
    // shop test looks for a level above 0 rather than a non-empty map, because GetShopLevel adds
    // entries of 0 just by being asked.
    return currentSubWave > 1 ||
           std::any_of(_shopLevel.begin(), _shopLevel.end(), [](const auto& entry) { return entry.second > 0; });
}

// ---- the record ----

SaveFile& SaveFile::instance()
{
    if (!_instance)
    {
        // make_unique can't reach the private constructor, hence the plain new. The loaders need
        // the paths from GetPath, and OnAfterLoad has to come last because reading openedHeroes
        // replaces the whole list.
        _instance.reset(new SaveFile());
        _instance->GetPath();
        _instance->CheckSaveAndLoad();
        _instance->OnAfterLoad();
    }
    return *_instance;
}

void SaveFile::ResetInstanceForTests()
{
    // Nothing is written here: changes made in memory since the last save are lost.
    _instance.reset();
}

bool SaveFile::SaveToDefaultPath()
{
    return SaveToBase64();
}

int SaveFile::GetUpgrade(UpgradeType type)
{
    return _upgrades.try_emplace(type, 0).first->second;
}

void SaveFile::SetUpgrade(UpgradeType type)
{
    ++_upgrades[type];
}

bool SaveFile::ResetSave()
{
    dollars = 0;
    level = 0;
    // The zone number is 1-based, so 1 goes with level index 0.
    analyticLevel = 1;
    levelAttempt = 0;
    bottles = 0;
    _upgrades.clear();
    // The fresh object also empties both shop maps and the fence list and puts the hands back to
    // pistol and none.
    gameData = MidGameSave{};
    // The record in memory stays reset even when this write fails and false is returned.
    return SaveToDefaultPath();
}

// A "settings.json" left in the data folder is picked up by CheckSaveAndLoad at the next start,
// ahead of "settings.data", and deleted once it has been migrated.
bool SaveFile::SaveToJSON()
{
    Engine::Log::Info(Engine::Format("Saving data settings to {0}", {_jsonPath.string()}));
    return Engine::File::SaveTextAtomic(_jsonPath, ToJson().dump(4));
}

void SaveFile::LoadJson()
{
    if (Engine::File::Exists(_jsonPath))
    {
        std::string error;
        if (LoadFromJSON(error))
        {
            return;
        }
        LogLoadFailure(error);
    }
    // Reached when the file is missing or unreadable. A failed read changes no field, so the
    // record as it stood in memory becomes the new file.
    SaveToJSON();
}

void SaveFile::GetPath()
{
    const std::filesystem::path folder = Engine::DataFolder::Get();
    // Only empty paths are filled in, so a repeated call keeps the paths chosen first.
    if (_jsonPath.empty())
    {
        _jsonPath = folder / "settings.json";
    }
    if (_base64Path.empty())
    {
        _base64Path = folder / "settings.data";
    }
}

void SaveFile::CheckSaveAndLoad()
{
    // A save killed half-way leaves its temporary file behind; nothing else writes these files yet.
    for (const std::filesystem::path& path : {_jsonPath, _base64Path})
    {
        Engine::File::RemoveStaleTemporaries(path);
        std::filesystem::path backup = path;
        backup += kBackupSuffix;
        Engine::File::RemoveStaleTemporaries(backup);
    }
    if (!Engine::File::Exists(_jsonPath))
    {
        LoadOrCreateBase64();
        return;
    }
    // An old plain-JSON save is migrated once. It is deleted only when "settings.data" holds the record
    // afterwards: a failed write keeps it for the next start, so nothing is lost.
    std::string error;
    if (LoadFromJSON(error))
    {
        if (SaveToBase64())
        {
            Engine::File::Delete(_jsonPath);
        }
        return;
    }
    // An unreadable old file must not cost the player a newer "settings.data" beside it. The failed read
    // filled in nothing (the text is parsed whole before any field is applied), so the record is clean.
    LogLoadFailure(error);
    KeepFailedSave(_jsonPath);
    if (LoadOrCreateBase64())
    {
        Engine::File::Delete(_jsonPath);
    }
}

// Reads "settings.data", or (missing or unreadable) writes it from the record as it stands. True when the
// file holds the record afterwards.
bool SaveFile::LoadOrCreateBase64()
{
    if (Engine::File::Exists(_base64Path))
    {
        std::string error;
        if (LoadFromBase64(error))
        {
            return true;
        }
        LogLoadFailure(error);
        KeepFailedSave(_base64Path);
    }
    return SaveToBase64();
}

bool SaveFile::LoadFromBase64(std::string& error)
{
    const Engine::File::LoadResult loaded = Engine::File::LoadText(_base64Path);
    if (!loaded.text)
    {
        error = loaded.error;
        return false;
    }
    // Decoding only restores the JSON bytes. Text that decodes but isn't JSON is caught by the
    // parse in FillFromText, which fails the load in the same way.
    const std::optional<std::string> bytes = Engine::Base64::Decode(*loaded.text);
    if (!bytes)
    {
        error = _base64Path.string() + ": not valid Base64 text";
        return false;
    }
    return FillFromText(*bytes, _base64Path, error);
}

bool SaveFile::LoadFromJSON(std::string& error)
{
    const Engine::File::LoadResult loaded = Engine::File::LoadText(_jsonPath);
    if (!loaded.text)
    {
        error = loaded.error;
        return false;
    }
    return FillFromText(*loaded.text, _jsonPath, error);
}

// The result matters to callers: migration deletes the old file only on true, and ResetSave passes
// it on.
bool SaveFile::SaveToBase64()
{
    return Engine::File::SaveTextAtomic(_base64Path, Engine::Base64::Encode(ToJson().dump(4)));
}

// Covers both a file without soldier and a new record, whose list starts empty. The addition is in
// memory only: a file created during the same start was written before this step, so its list is
// still empty and the next load adds soldier again.
void SaveFile::OnAfterLoad()
{
    if (std::find(openedHeroes.begin(), openedHeroes.end(), HeroType::soldier) == openedHeroes.end())
    {
        openedHeroes.push_back(HeroType::soldier);
    }
}

// ---- the file format ----

ordered_json SaveFile::ToJson() const
{
    // ordered_json keeps insertion order, so the order of these assignments is the order of the
    // keys in the file.
    ordered_json mid = ordered_json::object();
    mid["_shopLevel"] = MapToJson(gameData._shopLevel);
    mid["_shopItemBuilt"] = MapToJson(gameData._shopItemBuilt);
    mid["soldierAmount"] = gameData.soldierAmount;
    mid["engineerAmount"] = gameData.engineerAmount;
    mid["wave"] = gameData.wave;
    mid["subWave"] = gameData.subWave;
    mid["currentSubWave"] = gameData.currentSubWave;
    // Enumerations go out as plain integers because Reading for an enumeration starts from an
    // integer.
    mid["rightHand"] = static_cast<int>(gameData.rightHand);
    mid["leftHand"] = static_cast<int>(gameData.leftHand);
    mid["savedFences"] = gameData.savedFences;

    ordered_json root = ordered_json::object();
    root["level"] = level;
    root["analyticLevel"] = analyticLevel;
    root["levelAttempt"] = levelAttempt;
    root["bottles"] = bottles;
    root["dollars"] = dollars;
    root["selectedHero"] = static_cast<int>(selectedHero);
    root["openedHeroes"] = EnumListToJson(openedHeroes);
    root["gameData"] = std::move(mid);
    root["_upgrades"] = MapToJson(_upgrades);
    root["Buildings"] = Buildings;
    root["wavesave"] = wavesave;
    root["canSeeInter"] = canSeeInter;
    root["rvInterstitialTimer"] = rvInterstitialTimer;
    root["interstitialTimer"] = interstitialTimer;
    root["interstitialStartLevel"] = interstitialStartLevel;
    root["interstitialStartTime"] = interstitialStartTime;
    root["interstitialEnabled"] = interstitialEnabled;
    root["bannersEnabled"] = bannersEnabled;
    root["upgradepricing"] = upgradepricing;
    root["rvInterstitialTimer2"] = rvInterstitialTimer2;
    root["interstitialTimer2"] = interstitialTimer2;
    root["interstitialStartLevel2"] = interstitialStartLevel2;
    root["v2Ads"] = v2Ads;
    root["radar"] = radar;
    root["levelOrder"] = levelOrder;
    // Every save ends with the name and hide flags of the settings-asset base object. They carry no game
    // state; reading ignores them, and files without them load the same.
    root["name"] = "";
    root["hideFlags"] = 0;
    return root;
}

// Parses the whole text before applying anything, so a file that isn't JSON leaves the record untouched.
bool SaveFile::FillFromText(std::string_view text, const std::filesystem::path& source, std::string& error)
{
    // The parse is bounded: a file nested without end must fail here, not take the game down with it on
    // every start.
    std::string parseError;
    const std::optional<ordered_json> parsed = Engine::ParseJson(text, parseError);
    if (!parsed)
    {
        error = source.string() + ": " + parseError;
        return false;
    }
    const ordered_json& root = *parsed;
    if (!root.is_object())
    {
        error = source.string() + ": the save is not a JSON object";
        return false;
    }
    std::vector<std::string> skipped;
    FillFromJson(root, skipped);
    if (!skipped.empty())
    {
        Engine::Log::Warning(Engine::Format("Save file {0}: skipped {1}", {source.string(), Join(skipped, "; ")}));
    }
    return true;
}

void SaveFile::FillFromJson(const ordered_json& root, std::vector<std::string>& skipped)
{
    FieldReader reader(root, "", skipped);
    reader.ReadIn("level", level, kLevelIndex);
    reader.ReadIn("analyticLevel", analyticLevel, kZone);
    reader.ReadIn("levelAttempt", levelAttempt, kAttempts);
    reader.ReadIn("bottles", bottles, kAmount);
    reader.ReadIn("dollars", dollars, kAmount);
    reader.Read("selectedHero", selectedHero);
    reader.ReadList("openedHeroes", openedHeroes);
    if (const ordered_json* mid = reader.ReadObject("gameData"))
    {
        FieldReader midReader(*mid, "gameData.", skipped);
        midReader.ReadCountMap("_shopLevel", gameData._shopLevel);
        midReader.ReadMap("_shopItemBuilt", gameData._shopItemBuilt);
        midReader.ReadIn("soldierAmount", gameData.soldierAmount, kCount);
        midReader.ReadIn("engineerAmount", gameData.engineerAmount, kCount);
        midReader.ReadIn("wave", gameData.wave, kIndex);
        midReader.ReadIn("subWave", gameData.subWave, kIndex);
        midReader.ReadIn("currentSubWave", gameData.currentSubWave, kCount);
        midReader.Read("rightHand", gameData.rightHand);
        midReader.Read("leftHand", gameData.leftHand);
        midReader.ReadListIn("savedFences", gameData.savedFences, kIndex);
    }
    reader.ReadCountMap("_upgrades", _upgrades);
    reader.Read("Buildings", Buildings);
    reader.Read("wavesave", wavesave);
    reader.Read("canSeeInter", canSeeInter);
    reader.Read("rvInterstitialTimer", rvInterstitialTimer);
    reader.Read("interstitialTimer", interstitialTimer);
    reader.Read("interstitialStartLevel", interstitialStartLevel);
    reader.Read("interstitialStartTime", interstitialStartTime);
    reader.Read("interstitialEnabled", interstitialEnabled);
    reader.Read("bannersEnabled", bannersEnabled);
    reader.Read("upgradepricing", upgradepricing);
    reader.Read("rvInterstitialTimer2", rvInterstitialTimer2);
    reader.Read("interstitialTimer2", interstitialTimer2);
    reader.Read("interstitialStartLevel2", interstitialStartLevel2);
    reader.Read("v2Ads", v2Ads);
    reader.Read("radar", radar);
    reader.Read("levelOrder", levelOrder);
}
