/*
 * Turns reference text from JSON into a checked content path: ParseReferencePath strips the prefix
 * and leaves the rest to IsContentPath, and the TemplateRef codec then asks the context whether
 * the template exists.
 */
#include "engine/content/AssetRef.h"

#include <algorithm>

namespace Engine
{

bool IsContentPath(std::string_view path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    {
        return false;
    }
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: "a/" has size 2, and the
    // pass with start 2 sees an empty part. After a valid last part, start becomes size + 1 and
    // the loop ends.
    while (start <= path.size())
    {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
        {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> ParseReferencePath(const Json& json, std::string_view prefix)
{
    if (!json.is_string())
    {
        return std::nullopt;
    }
    const std::string& text = json.get_ref<const std::string&>();
    if (!text.starts_with(prefix))
    {
        return std::nullopt;
    }
    std::string path = text.substr(prefix.size());
    if (!IsContentPath(path))
    {
        return std::nullopt;
    }
    return path;
}

bool FieldCodec<TemplateRef>::Read(const Json& json, TemplateRef& out, ReadContext& context)
{
    if (json.is_null())
    {
        out = TemplateRef();
        return true;
    }
    const std::optional<std::string> path = ParseReferencePath(json, TemplateRef::kPrefix);
    if (!path)
    {
        context.Fail(Expected(), &json);
        return false;
    }
    if (!context.CheckTemplateExists(*path, json))
    {
        return false;
    }
    // Assigned only after both checks, so a refused reference leaves the old value in place.
    out = TemplateRef(*path);
    return true;
}

} // namespace Engine
