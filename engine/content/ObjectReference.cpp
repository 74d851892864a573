/*
 * Tells object references from other JSON values and extracts the path that
 * DocumentObjects::FindObject looks up.
 */
#include "engine/content/ObjectReference.h"

namespace Engine
{

std::optional<std::string> ParseObjectPath(const Json& json)
{
    if (!json.is_string())
    {
        return std::nullopt;
    }
    const std::string& text = json.get_ref<const std::string&>();
    if (!text.starts_with('#'))
    {
        return std::nullopt;
    }
    return text.substr(1);
}

} // namespace Engine
