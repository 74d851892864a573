/*
 * Checks how an integer remote value is resolved: the text in remote_config.json first, then the
 * defaults table, then zero, with the source reported beside the value. The fixture installs a
 * desktop mediation SDK and a small defaults table. Tests write the file before the SDK is
 * initialised, tick the services through the start-up time, and then ask
 * TamberAnalytics::GetRemoteInt.
 */
#include "SdkTestSupport.h"

#include "sdk/DesktopMediationSdk.h"
#include "sdk/RemoteDefaults.h"
#include "sdk/Services.h"
#include "sdk/TamberAnalytics.h"

#include <gmock/gmock.h>

namespace
{

// The desktop mediation SDK installed with a defaults table of the test's own, both removed afterwards.
class RemoteValueLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sdk::Services::Install(Sdk::ServiceSet{&mediation});
        // The values differ from those in the test files, so a result shows which layer answered:
        // radar is 1 here and 2 in the file.
        Sdk::RemoteDefaults::Set({{"levelOrder", 3}, {"interstitialTimer", 45}, {"radar", 1}});
    }

    void TearDown() override
    {
        Sdk::RemoteDefaults::Reload();
        Sdk::Services::UseDesktop();
    }

    // Call it after writing the file and opening any log capture. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void StartSdk()
    {
        mediation.SetSdkKey("test-key");
        mediation.Initialize();
        Sdk::Services::Tick(Sdk::DesktopMediationSdk::kStartUpSeconds);
        ASSERT_TRUE(mediation.IsInitialized());
    }

    // Declared before the SDK so that it is destroyed after it, which keeps the data folder in
    // place for the SDK's whole life.
    TemporaryDataFolder folder;
    Sdk::DesktopMediationSdk mediation;
};

} // namespace

TEST_F(RemoteValueLookup, ParsesTheFileValueElseTakesTheDefaultElseZero)
{
    folder.Write("remote_config.json", R"({
        "interstitialTimer": 60,
        "radar": "2",
        "wavesave": "-7",
        "levelOrder": "two",
        "bannersEnabled": 2.5,
        "upgradepricing": "99999999999",
        "Buildings": "",
        "interstitialEnabled": " 1"
    })");
    // A text that is not wholly an int is refused but still returned as remoteText. "two" falls
    // back to the default 3, while 2.5 has no default and gives 0. 99999999999 does not fit a
    // 32-bit int, and even the leading space in " 1" is enough to refuse it.
    StartSdk();

    struct Row
    {
        const char* key;
        int value;
        TamberRemoteSource source;
        const char* remoteText;
    };
    for (const Row& row : {
             Row{"interstitialTimer", 60, TamberRemoteSource::Remote, "60"},
             Row{"radar", 2, TamberRemoteSource::Remote, "2"},
             Row{"wavesave", -7, TamberRemoteSource::Remote, "-7"},
             Row{"levelOrder", 3, TamberRemoteSource::NotAnInteger, "two"},
             Row{"bannersEnabled", 0, TamberRemoteSource::NotAnInteger, "2.5"},
             Row{"upgradepricing", 0, TamberRemoteSource::NotAnInteger, "99999999999"},
             Row{"Buildings", 0, TamberRemoteSource::NotAnInteger, ""},
             Row{"interstitialEnabled", 0, TamberRemoteSource::NotAnInteger, " 1"},
             Row{"rvInterstitialTimer", 0, TamberRemoteSource::None, ""},
         })
    {
        SCOPED_TRACE(row.key);
        const TamberRemoteInt result = TamberAnalytics::GetRemoteInt(row.key);
        EXPECT_EQ(result.value, row.value);
        EXPECT_EQ(result.source, row.source);
        EXPECT_EQ(result.remoteText, row.remoteText);
    }
}

TEST_F(RemoteValueLookup, DefaultsApplyWithoutAFileAndNothingBeforeTheSdkHasStarted)
{
    mediation.Initialize();
    // Half the start-up time is not enough: the answer is 0, although the table holds 1 for radar.
    // The second half completes the start.
    Sdk::Services::Tick(Sdk::DesktopMediationSdk::kStartUpSeconds / 2.0f);

    const TamberRemoteInt early = TamberAnalytics::GetRemoteInt("radar");
    EXPECT_EQ(early.value, 0);
    EXPECT_EQ(early.source, TamberRemoteSource::SdkNotStarted);

    Sdk::Services::Tick(Sdk::DesktopMediationSdk::kStartUpSeconds / 2.0f);
    const TamberRemoteInt started = TamberAnalytics::GetRemoteInt("radar");
    EXPECT_EQ(started.value, 1);
    EXPECT_EQ(started.source, TamberRemoteSource::Default);
}

TEST_F(RemoteValueLookup, UnusableFileIsReportedOnceAndGivesNoRemoteValues)
{
    struct Row
    {
        const char* name;
        const char* text;
        const char* errorPart;
    };
    for (const Row& row : {
             Row{"not JSON", "{\"radar\": 2,", "parse error"},
             Row{"not an object", "[2]", "expected a JSON object of key to value, got array"},
         })
    {
        SCOPED_TRACE(row.name);
        Sdk::DesktopMediationSdk fresh;
        Sdk::Services::Install(Sdk::ServiceSet{&fresh});
        folder.Write("remote_config.json", row.text);
        CapturedLog log;
        fresh.SetSdkKey("test-key");
        fresh.Initialize();
        // The repeated call must not report the bad file again; the check for exactly one error
        // below depends on that.
        fresh.Initialize();
        Sdk::Services::Tick(Sdk::DesktopMediationSdk::kStartUpSeconds);

        const TamberRemoteInt radar = TamberAnalytics::GetRemoteInt("radar");
        EXPECT_EQ(radar.value, 1);
        EXPECT_EQ(radar.source, TamberRemoteSource::Default);
        ASSERT_EQ(log.Errors().size(), 1u) << ::testing::PrintToString(log.Lines());
        EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr(row.errorPart));
        EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("remote_config.json"));
    }
}

TEST_F(RemoteValueLookup, ValueOfAnotherKindIsReportedAndLeftOut)
{
    folder.Write("remote_config.json", R"({"radar": true, "levelOrder": 2})");
    CapturedLog log;
    StartSdk();

    // A boolean spoils only its own key: radar falls back to the default, while levelOrder from
    // the same file still replaces its default of 3 with 2.
    EXPECT_EQ(TamberAnalytics::GetRemoteInt("radar").source, TamberRemoteSource::Default);
    EXPECT_EQ(TamberAnalytics::GetRemoteInt("levelOrder").value, 2);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], ::testing::HasSubstr("key \"radar\": expected a text or a number, got boolean"));
}
