#pragma once

#include <string>

namespace Engine
{

// The base of every settings asset: an authored data object loaded from content/assets/<name>.json by
// the AssetDatabase, which owns it for the rest of the run. Assets are never copied around: code holds
// AssetRef<T> (or a plain pointer) to the one instance of each file.
class Asset
{
public:
    Asset() = default;
    virtual ~Asset() = default;

    // The asset's path under assets/ without ".json" ("heroes/soldier"); set by the database, free
    // text for assets made in code.
    std::string name;

    // The registered type name the file was loaded as ("PlayerSettingsSO"); empty for assets made in code.
    const std::string& TypeName() const { return _typeName; }

private:
    friend class AssetDatabase;
    std::string _typeName;
};

} // namespace Engine
