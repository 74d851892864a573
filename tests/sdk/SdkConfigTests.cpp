/*
 * Loads SDK configuration files from a temporary folder and checks which values are kept and which
 * errors are logged. The first two tests walk tables of file texts; each row gets its own folder
 * and its own captured log, so the values and errors compared belong to that row alone. Another
 * test reads the configuration and remote defaults that ship with the build. The last one installs
 * desktop services, feeds them a recognisable key and token through broken and good files, runs a
 * start-up sequence, and then searches the log and the analytics file for either secret.
 */
#include "SdkTestSupport.h"

#include "sdk/AttributionSdk.h"
#include "sdk/DesktopAttributionSdk.h"
#include "sdk/DesktopMediationSdk.h"
#include "sdk/DesktopPrimaryAnalyticsService.h"
#include "sdk/DesktopSecondaryAnalyticsService.h"
#include "sdk/RemoteDefaults.h"
#include "sdk/SdkConfig.h"
#include "sdk/Services.h"
#include "sdk/TamberAds.h"
#include "sdk/TamberAnalytics.h"

#include <gmock/gmock.h>
#include <optional>

namespace
{

// Distinctive values of the right shape, so any leak shows up in a plain text search.
const std::string kKey = std::string("SecretMediationKey") + std::string(86 - 18, 'Q');
const std::string kToken = "zz9secrettok";

// The key and token are pasted between quotes without escaping, while verbose goes in bare. That
// lets a caller pass true as a JSON boolean, or "yes" with its own quotes to make the field a text
// of the wrong type.
std::string ConfigText(std::string_view key, std::string_view token, std::string_view verbose = "false")
{
    return "{\n    \"mediationSdkKey\": \"" + std::string(key) + "\",\n    \"attributionAppToken\": \"" +
           std::string(token) + "\",\n    \"verbose\": " + std::string(verbose) + "\n}\n";
}

} // namespace

// A bad field costs only itself: a rejected key still leaves a good token in place, and the other
// way round. Text that is no JSON object at all gives one error for the whole file and leaves both
// values empty.
TEST(SdkConfigLoading, TakesWellShapedValuesAndReportsTheRestByField)
{
    // The rows below derive their lengths from this one: dropping a character gives 85, and
    // dropping one then adding a dash gives 86 again, so that row can fail on its character alone.
    ASSERT_EQ(kKey.size(), 86u);
    struct Row
    {
        const char* name;
        std::optional<std::string> text; // none: no file
        bool keyKept;
        bool tokenKept;
        bool verbose;
        std::vector<std::string> errorParts; // one error per entry, holding that text
    };
    const std::vector<Row> rows{
        {"well-formed", ConfigText(kKey, kToken, "true"), true, true, true, {}},
        {"missing file", std::nullopt, false, false, false, {"cannot read"}},
        {"not JSON", "{\"mediationSdkKey\": \"" + kKey, false, false, false, {"not valid JSON"}},
        {"an array", "[1, 2]", false, false, false, {"expected a JSON object, got an array"}},
        {"key one short",
         ConfigText(kKey.substr(1), kToken),
         false,
         true,
         false,
         {"\"mediationSdkKey\": expected a text of 86 letters and digits, got a text of 85 characters"}},
        {"key with a dash",
         ConfigText(kKey.substr(1) + "-", kToken),
         false,
         true,
         false,
         {"\"mediationSdkKey\": expected a text of 86 letters and digits, got a text of 86 characters"}},
        {"key as a number",
         "{\"mediationSdkKey\": 5, \"attributionAppToken\": \"" + kToken + "\"}",
         false,
         true,
         false,
         {"\"mediationSdkKey\": expected a text of 86 letters and digits, got a number"}},
        {"token in capitals",
         ConfigText(kKey, "ZZ9SECRETTOK"),
         true,
         false,
         false,
         {"\"attributionAppToken\": expected a text of 12 lower-case letters and digits"}},
        {"token missing",
         "{\"mediationSdkKey\": \"" + kKey + "\"}",
         true,
         false,
         false,
         {"\"attributionAppToken\" is missing"}},
        {"verbose as text",
         ConfigText(kKey, kToken, "\"yes\""),
         true,
         true,
         false,
         {"\"verbose\": expected true or false"}},
        {"unknown field",
         "{\"mediationSdkKey\": \"" + kKey + "\", \"attributionAppToken\": \"" + kToken + "\", \"adUnit\": \"x\"}",
         true,
         true,
         false,
         {"unknown field \"adUnit\""}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TemporaryDataFolder folder;
        // The row without text writes nothing, so Load meets a path that does not exist.
        if (row.text)
        {
            folder.Write("sdk.json", *row.text);
        }
        CapturedLog log;
        const Sdk::SdkConfig config = Sdk::SdkConfig::Load(folder.Path() / "sdk.json");

        // A rejected value has to come back empty, not shortened or passed through as it stood in
        // the file.
        EXPECT_EQ(config.mediationSdkKey, row.keyKept ? kKey : "");
        EXPECT_EQ(config.attributionAppToken, row.tokenKept ? kToken : "");
        EXPECT_EQ(config.verbose, row.verbose);
        const std::vector<std::string> errors = log.Errors();
        // The loop below indexes errorParts by the position of the error, so the counts must agree
        // first. The assertion also catches extra errors that the loop would not name, and prints
        // the whole list.
        ASSERT_EQ(errors.size(), row.errorParts.size()) << ::testing::PrintToString(errors);
        for (size_t i = 0; i < errors.size(); ++i)
        {
            EXPECT_THAT(errors[i], ::testing::HasSubstr(row.errorParts[i]));
        }
    }
}

// The advertisement unit is optional: without it nothing is reported; with it, its shape is checked.
TEST(SdkConfigLoading, TakesTheAdUnitWhenItIsSixteenLowerCaseHexDigits)
{
    struct Row
    {
        const char* name;
        std::string field; // the JSON member to add, empty for none
        std::string kept;
        const char* error; // part of the one error, nullptr for none
    };
    // The absent row expects no error, unlike a missing token in the test above. The row with
    // upper-case digits has the right length of 16 and the last row ends in g, so both can fail
    // only on their characters.
    for (const Row& row : {
             Row{"absent", "", "", nullptr},
             Row{"well-formed", R"("adUnitId": "00c0ffee12ab34cd")", "00c0ffee12ab34cd", nullptr},
             Row{"upper-case digits", R"("adUnitId": "00C0FFEE12AB34CD")", "",
                 "\"adUnitId\": expected a text of 16 lower-case hexadecimal digits, got a text of 16 characters"},
             Row{"one short", R"("adUnitId": "00c0ffee12ab34c")", "", "got a text of 15 characters"},
             Row{"not hexadecimal", R"("adUnitId": "00c0ffee12ab34cg")", "", "got a text of 16 characters"},
         })
    {
        SCOPED_TRACE(row.name);
        TemporaryDataFolder folder;
        std::string text = ConfigText(kKey, kToken);
        if (!row.field.empty())
        {
            // Inserting before the last brace keeps the text valid JSON: the end becomes
            // "verbose": false, a line break, then the comma and the new member, then the brace.
            // Nothing needs to be known about the fields already there.
            text.insert(text.rfind('}'), ", " + row.field);
        }
        folder.Write("sdk.json", text);
        CapturedLog log;

        EXPECT_EQ(Sdk::SdkConfig::Load(folder.Path() / "sdk.json").adUnitId, row.kept);
        if (row.error == nullptr)
        {
            EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
        }
        else
        {
            // ElementsAre with one matcher also demands that there is exactly one error, so a
            // second message about the same field would fail the row.
            EXPECT_THAT(log.Errors(), ::testing::ElementsAre(::testing::HasSubstr(row.error)));
        }
    }
}

// Guards the data files, not the parser: a malformed value in the shipped configuration shows up
// as a wrong size, as a logged error, or both. The log is captured before either file is read, so
// errors from both reads count.
TEST(SdkConfigLoading, ShippedFilesAreWellFormed)
{
    CapturedLog log;
    const Sdk::SdkConfig config = Sdk::SdkConfig::LoadBuildConfig();
    const Sdk::RemoteDefaultTable defaults = Sdk::RemoteDefaults::Read(Sdk::RemoteDefaults::ShippedPath());

    EXPECT_EQ(config.mediationSdkKey.size(), Sdk::SdkConfig::kMediationSdkKeyLength);
    EXPECT_EQ(config.attributionAppToken.size(), Sdk::SdkConfig::kAttributionAppTokenLength);
    EXPECT_EQ(config.adUnitId.size(), Sdk::SdkConfig::kAdUnitIdLength);
    // Verbose logging has to stay off in the shipped configuration; switching it on there for a
    // local experiment fails this test.
    EXPECT_FALSE(config.verbose);
    EXPECT_FALSE(defaults.empty());
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
}

// Keys and tokens are secrets of the build: whatever happens at start-up, even with verbose logging and
// broken configuration files that hold them, neither the log nor the analytics file may show them.
TEST(SdkSecrets, NeverReachTheLogOrTheAnalyticsFile)
{
    TemporaryDataFolder folder;
    Sdk::DesktopMediationSdk mediation;
    Sdk::DesktopAttributionSdk attribution;
    Sdk::DesktopPrimaryAnalyticsService primary;
    Sdk::DesktopSecondaryAnalyticsService secondary;
    Sdk::ServiceSet services;
    // The set holds plain pointers to the locals above. They must stay alive for as long as they
    // are installed, which is why the desktop services are put back as the last step of the test.
    services.mediation = &mediation;
    services.attribution = &attribution;
    services.primaryAnalytics = &primary;
    services.secondaryAnalytics = &secondary;
    Sdk::Services::Install(services);
    TamberAds::Reset();
    CapturedLog log;

    // Three ways to carry a secret in a bad file: cut off inside the key, each value one character
    // too long (87 and 13), and wrapped in the wrong JSON type, with the token even used as a
    // member name. An error message that quoted its input would leak in each of them.
    for (const std::string& broken :
         {"{\"mediationSdkKey\": \"" + kKey, ConfigText(kKey + "X", kToken + "A"),
          "{\"mediationSdkKey\": [\"" + kKey + "\"], \"attributionAppToken\": {\"" + kToken + "\": 1}}"})
    {
        folder.Write("broken.json", broken);
        (void)Sdk::SdkConfig::Load(folder.Path() / "broken.json");
    }
    folder.Write("sdk.json", ConfigText(kKey, kToken, "true"));
    const Sdk::SdkConfig config = Sdk::SdkConfig::Load(folder.Path() / "sdk.json");
    // The searches at the end prove something only if the real key went through the services, so a
    // rejected key must stop the test here.
    ASSERT_EQ(config.mediationSdkKey, kKey);

    mediation.SetSdkKey(config.mediationSdkKey);
    mediation.SetUserId("device-1");
    // Set before Initialize, so that the start-up messages are covered at the most talkative
    // setting too.
    mediation.SetVerboseLogging(config.verbose);
    mediation.Initialize();
    Sdk::Services::Tick(1.0f);
    attribution.Start({config.attributionAppToken, Sdk::AttributionEnvironment::Production, true,
                       Sdk::AttributionLogLevel::Verbose, true});
    primary.Initialize();
    secondary.Initialize();
    TamberAds::Initialize();
    TamberAds::ShowRewarded("Revive", 1, nullptr);
    Sdk::Services::Tick(3.0f);
    primary.DesignEvent("Revive:wave_5");
    secondary.CustomEvent("Revive", "wave=5;");
    secondary.ProgressionEvent(Sdk::ProgressionStatus::Started, "Level_Start", "Level1");

    const std::string analytics = folder.Read("analytics.jsonl");
    // These two checks keep the searches below from passing on nothing: the analytics file must
    // hold an event sent above, and the log must hold at least one line.
    EXPECT_THAT(analytics, ::testing::HasSubstr("Revive:wave_5"));
    EXPECT_THAT(log.Lines(), ::testing::Not(::testing::IsEmpty()));
    // Searching for the first 16 characters also finds a key that was printed shortened, as long
    // as that much of it remains. The token is short and is searched for whole.
    const std::string keyStart = kKey.substr(0, 16);
    for (const std::string& line : log.Lines())
    {
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(keyStart)));
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr(kToken)));
    }
    EXPECT_THAT(analytics, ::testing::Not(::testing::HasSubstr(keyStart)));
    EXPECT_THAT(analytics, ::testing::Not(::testing::HasSubstr(kToken)));

    TamberAds::Reset();
    Sdk::Services::UseDesktop();
}
