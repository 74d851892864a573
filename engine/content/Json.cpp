#include "engine/content/Json.h"

namespace Engine
{

namespace
{

constexpr size_t kMaxParseErrorLength = 240;

std::string Cut(std::string text, size_t length)
{
    if (text.size() > length)
    {
        text.resize(length);
        text += "...";
    }
    return text;
}

// The byte at which the nesting of arrays and objects first goes deeper than `maxDepth`, or nothing. Brackets
// inside strings don't count. Text that is not JSON may be miscounted here, but the parser refuses it anyway.
std::optional<size_t> FindTooDeep(std::string_view text, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
            {
                return i;
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
    }
    return std::nullopt;
}

// A string in its JSON form, from at most `length` bytes of it (a cut inside a UTF-8 sequence is replaced).
std::string QuoteStart(const std::string& text, size_t length)
{
    return Json(text.substr(0, length)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Appends the compact form of `value` to `out`, and stops once `out` holds more than `length` characters:
// a container is walked only as far as it will be shown, so the recursion stays as shallow as the text.
void Describe(const Json& value, std::string& out, size_t length)
{
    if (out.size() > length)
    {
        return;
    }
    if (value.is_object())
    {
        out += '{';
        bool first = true;
        for (const auto& [key, element] : value.items())
        {
            if (out.size() > length)
            {
                return;
            }
            out += first ? "" : ",";
            first = false;
            out += QuoteStart(key, length);
            out += ':';
            Describe(element, out, length);
        }
        out += '}';
        return;
    }
    if (value.is_array())
    {
        out += '[';
        bool first = true;
        for (const Json& element : value)
        {
            if (out.size() > length)
            {
                return;
            }
            out += first ? "" : ",";
            first = false;
            Describe(element, out, length);
        }
        out += ']';
        return;
    }
    if (value.is_string())
    {
        out += QuoteStart(value.get_ref<const std::string&>(), length);
        return;
    }
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::optional<Json> ParseJson(std::string_view text, std::string& error, int maxDepth)
{
    if (const std::optional<size_t> at = FindTooDeep(text, maxDepth))
    {
        error = "arrays and objects nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                std::to_string(*at) + ")";
        return std::nullopt;
    }
    try
    {
        return Json::parse(text);
    }
    catch (const Json::exception& exception)
    {
        error = Cut(exception.what(), kMaxParseErrorLength);
        return std::nullopt;
    }
}

std::string DescribeJson(const Json* value, size_t maxLength)
{
    if (value == nullptr)
    {
        return "nothing";
    }
    std::string text;
    Describe(*value, text, maxLength);
    return Cut(std::move(text), maxLength);
}

} // namespace Engine
