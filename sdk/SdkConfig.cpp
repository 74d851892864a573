/*
 * Reads the keys and switches of the outside SDKs from a JSON file and lets through only values of
 * the exact expected shape. Load deals first with faults of the whole file, each of which returns
 * a default SdkConfig, and then reads the fields independently, so one bad field leaves the others
 * usable. Error texts about a wrong value pass through DescribeWithoutValue, which gives its type
 * or length in place of its content. An empty text in the result stands for a field that was
 * absent or refused.
 */
#include "sdk/SdkConfig.h"

#include "engine/content/Json.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#ifndef OUTPOST_SDK_CONFIG_FILE
#define OUTPOST_SDK_CONFIG_FILE "config/sdk.json"
#endif

namespace Sdk
{

namespace
{

using Json = nlohmann::ordered_json;

bool IsLetterOrDigit(char c)
{
    // The cast matters: the cctype functions have undefined behaviour for most negative arguments,
    // which a non-ASCII char becomes where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

bool IsLowerHexDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0 || (c >= 'a' && c <= 'f');
}

bool IsLowerOrDigit(char c)
{
    return std::islower(static_cast<unsigned char>(c)) != 0 || std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// What a wrong value was, in words that never repeat the value itself: it may be a real key.
std::string DescribeWithoutValue(const Json& value)
{
    if (!value.is_string())
    {
        const std::string type = value.type_name();
        // Picks the article by the first letter of the type name: "an object", "an array", but "a
        // number".
        return (std::string_view("aeiou").find(type.front()) != std::string_view::npos ? "an " : "a ") + type;
    }
    return Engine::Format("a text of {0} characters", {std::to_string(value.get_ref<const std::string&>().size())});
}

void ReportField(const std::filesystem::path& path, std::string_view field, std::string_view expected,
                 const Json& value)
{
    Engine::Log::Error(
        Engine::Format("SDK configuration {0}: field \"{1}\": expected {2}, got {3}; going on without it",
                       {path.string(), field, expected, DescribeWithoutValue(value)}));
}

// Takes the text when it has exactly `length` characters that all pass `allowed`.
std::string ReadShapedText(const std::filesystem::path& path, const Json& root, std::string_view field, size_t length,
                           bool (*allowed)(char), std::string_view expected)
{
    const auto found = root.find(field);
    if (found == root.end())
    {
        Engine::Log::Error(Engine::Format("SDK configuration {0}: field \"{1}\" is missing; going on without it",
                                          {path.string(), field}));
        return {};
    }
    if (!found->is_string())
    {
        ReportField(path, field, expected, *found);
        return {};
    }
    const std::string& text = found->get_ref<const std::string&>();
    // Length is compared first, then each character. A key of 85 characters is reported as "a text
    // of 85 characters"; one of the right length with a hyphen in it reports the full 86, which
    // points to a wrong character.
    if (text.size() != length || !std::all_of(text.begin(), text.end(), allowed))
    {
        ReportField(path, field, expected, *found);
        return {};
    }
    return text;
}

bool ReadVerbose(const std::filesystem::path& path, const Json& root)
{
    const auto found = root.find("verbose");
    if (found == root.end())
    {
        return false;
    }
    // Only a JSON boolean counts: the text "true" or the number 1 is reported and verbose stays
    // false.
    if (!found->is_boolean())
    {
        ReportField(path, "verbose", "true or false", *found);
        return false;
    }
    return found->get<bool>();
}

void ReportUnknownFields(const std::filesystem::path& path, const Json& root)
{
    for (const auto& [key, value] : root.items())
    {
        // A field added to SdkConfig must be named here too, or its presence is logged as an
        // unknown field.
        if (key != "mediationSdkKey" && key != "attributionAppToken" && key != "verbose" && key != "adUnitId")
        {
            Engine::Log::Error(
                Engine::Format("SDK configuration {0}: unknown field \"{1}\"; ignored", {path.string(), key}));
        }
    }
}

} // namespace

SdkConfig SdkConfig::Load(const std::filesystem::path& path)
{
    const Engine::File::LoadResult loaded = Engine::File::LoadText(path);
    if (!loaded.text)
    {
        Engine::Log::Error(Engine::Format("SDK configuration: {0}; starting the SDKs without keys", {loaded.error}));
        return {};
    }
    // The parser's own message quotes the text near the fault, which may be part of a key: report the
    // position only.
    std::string unused;
    const std::optional<Json> parsed = Engine::ParseJson(*loaded.text, unused);
    if (!parsed)
    {
        Engine::Log::Error(
            Engine::Format("SDK configuration {0}: not valid JSON; starting the SDKs without keys", {path.string()}));
        return {};
    }
    const Json& root = *parsed;
    if (!root.is_object())
    {
        Engine::Log::Error(
            Engine::Format("SDK configuration {0}: expected a JSON object, got {1}; starting the SDKs without keys",
                           {path.string(), DescribeWithoutValue(root)}));
        return {};
    }
    ReportUnknownFields(path, root);
    SdkConfig config;
    config.mediationSdkKey = ReadShapedText(path, root, "mediationSdkKey", kMediationSdkKeyLength, IsLetterOrDigit,
                                            "a text of 86 letters and digits");
    config.attributionAppToken = ReadShapedText(path, root, "attributionAppToken", kAttributionAppTokenLength,
                                                IsLowerOrDigit, "a text of 12 lower-case letters and digits");
    config.verbose = ReadVerbose(path, root);
    // ReadShapedText logs an absent field as an error, so the optional field is looked for first.
    if (root.contains("adUnitId"))
    {
        config.adUnitId = ReadShapedText(path, root, "adUnitId", kAdUnitIdLength, IsLowerHexDigit,
                                         "a text of 16 lower-case hexadecimal digits");
    }
    return config;
}

std::filesystem::path SdkConfig::BuildConfigPath()
{
    return OUTPOST_SDK_CONFIG_FILE;
}

} // namespace Sdk
