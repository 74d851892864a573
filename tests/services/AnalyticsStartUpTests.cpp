/*
 * Checks what the Analytics component does when its scene loads: which SDKs it starts, in what
 * order and with which settings, how it forwards events afterwards, and that a second copy stays
 * passive. Thin wrappers around the recording fakes write their calls into one journal, because
 * the fakes' separate call lists cannot show the order between SDKs. The fixture installs these
 * wrappers and registers two small scenes. The tests load a scene, take the journal and compare
 * it; taking also empties it, so each comparison covers the calls since the one before.
 */
#include "ServicesFixture.h"

#include "engine/core/ParamMap.h"
#include "engine/io/DeviceId.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "sdk/SdkConfig.h"
#include "sdk/TamberAdAdapter.h"
#include "sdk/TamberAnalytics.h"
#include "services/Analytics.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{

// The recording fakes behind one shared journal, so the order of calls across the SDKs shows:
// "Mediation.Initialize", "Social.Start", ... Queries are not journaled.
struct JournalingServices
{
    // Shared by the wrappers below, which append to it in the order in which their calls are made.
    std::vector<std::string> journal;

    // Passes each call to the fake and then copies the fake's newest entry, so the wording of the
    // journal is the fake's own and the fake's recorded state can still be checked directly.
    struct Mediation final : Sdk::MediationSdk
    {
        JournalingServices& owner;
        Sdk::RecordingMediationSdk& fake;
        Mediation(JournalingServices& o, Sdk::RecordingMediationSdk& f) : owner(o), fake(f) {}

        // Reads the last entry, so it must come after a call that the fake has recorded. The comma
        // operator in the methods below guarantees that: its left side is finished before Note
        // runs.
        void Note() { owner.journal.push_back("Mediation." + fake.calls.back()); }
        void SetSdkKey(std::string_view key) override { fake.SetSdkKey(key), Note(); }
        void SetUserId(std::string_view id) override { fake.SetUserId(id), Note(); }
        void SetVerboseLogging(bool on) override { fake.SetVerboseLogging(on), Note(); }
        void Initialize() override { fake.Initialize(), Note(); }
        bool IsInitialized() const override { return fake.IsInitialized(); }
        std::optional<std::string> GetRemoteValue(std::string_view key) const override
        {
            return fake.GetRemoteValue(key);
        }
        void LoadAd(Sdk::AdKind kind) override { fake.LoadAd(kind), Note(); }
        void ShowAd(Sdk::AdKind kind, std::string_view placement, AdFinished done) override
        {
            fake.ShowAd(kind, placement, std::move(done)), Note();
        }
        std::optional<Sdk::AdDisplay> CurrentAd() const override { return fake.CurrentAd(); }
        void ShowBanner() override { fake.ShowBanner(), Note(); }
        void HideBanner() override { fake.HideBanner(), Note(); }
        bool IsBannerShowing() const override { return fake.IsBannerShowing(); }
        // Leaves no journal entry, so time passing cannot add to the sequences being compared.
        void Tick(float seconds) override { fake.Tick(seconds); }
    };

    struct Primary final : Sdk::PrimaryAnalyticsService
    {
        JournalingServices& owner;
        Sdk::RecordingPrimaryAnalyticsService& fake;
        Primary(JournalingServices& o, Sdk::RecordingPrimaryAnalyticsService& f) : owner(o), fake(f) {}

        void Note() { owner.journal.push_back("Primary." + fake.calls.back()); }
        void Initialize() override { fake.Initialize(), Note(); }
        void DesignEvent(std::string_view text) override { fake.DesignEvent(text), Note(); }
    };

    struct Secondary final : Sdk::SecondaryAnalyticsService
    {
        JournalingServices& owner;
        Sdk::RecordingSecondaryAnalyticsService& fake;
        Secondary(JournalingServices& o, Sdk::RecordingSecondaryAnalyticsService& f) : owner(o), fake(f) {}

        void Note() { owner.journal.push_back("Secondary." + fake.calls.back()); }
        void Initialize() override { fake.Initialize(), Note(); }
        void CustomEvent(std::string_view name) override { fake.CustomEvent(name), Note(); }
        // Both overloads are needed because the interface treats an event without parameters as a
        // call of its own; merging them would hide which one the forwarder chose.
        void CustomEvent(std::string_view name, std::string_view parameters) override
        {
            fake.CustomEvent(name, parameters), Note();
        }
        void ProgressionEvent(Sdk::ProgressionStatus status, std::string_view environment,
                              std::string_view stage) override
        {
            fake.ProgressionEvent(status, environment, stage), Note();
        }
    };

    struct Attribution final : Sdk::AttributionSdk
    {
        JournalingServices& owner;
        Sdk::RecordingAttributionSdk& fake;
        Attribution(JournalingServices& o, Sdk::RecordingAttributionSdk& f) : owner(o), fake(f) {}

        void Start(const Sdk::AttributionConfig& config) override
        {
            fake.Start(config);
            owner.journal.push_back("Attribution." + fake.calls.back());
        }
    };

    struct Social final : Sdk::SocialSdk
    {
        JournalingServices& owner;
        Sdk::RecordingSocialSdk& fake;
        Social(JournalingServices& o, Sdk::RecordingSocialSdk& f) : owner(o), fake(f) {}

        void Start(std::function<void()> onStarted) override
        {
            // The callback is handed on to the fake and not run here, so the test can complete the
            // social start later, through the fake.
            fake.Start(std::move(onStarted));
            owner.journal.push_back("Social." + fake.calls.back());
        }
        bool IsStarted() const override { return fake.IsStarted(); }
        void Tick(float seconds) override { fake.Tick(seconds); }
    };

    Mediation mediation;
    Primary primary;
    Secondary secondary;
    Attribution attribution;
    Social social;

    // Installs itself over the fakes; the fakes' own teardown puts the previous services back.
    explicit JournalingServices(Sdk::RecordingServices& fakes)
        : mediation(*this, fakes.mediation), primary(*this, fakes.primaryAnalytics),
          secondary(*this, fakes.secondaryAnalytics), attribution(*this, fakes.attribution), social(*this, fakes.social)
    {
        // The set points at members of this object, so the object must stay where it is while it
        // is installed. Store review goes straight to its fake and therefore never appears in the
        // journal.
        Sdk::Services::Install(
            Sdk::ServiceSet{&mediation, &primary, &secondary, &attribution, &social, &fakes.storeReview});
    }

    // Hands over the entries so far and leaves an empty journal in one step.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

class AnalyticsStartUp : public ServicesTest
{
protected:
    // The loader scene (0) and the game scene (1), each holding an Analytics object as the real scenes do.
    void RegisterScenes()
    {
        // The lambdas run when a scene is loaded, not here. They fill the fixture's references, so
        // a test has to load scene 0 before it reads first, and scene 1 before copy and copyObject
        // mean anything.
        Engine::SceneManager::Register(0, "Loader",
                                       [this](Engine::Scene& scene)
                                       {
                                           Engine::GameObject* object = scene.CreateGameObject("Analytics");
                                           first = object->AddComponent<Analytics>();
                                       });
        Engine::SceneManager::Register(1, "Game",
                                       [this](Engine::Scene& scene)
                                       {
                                           Engine::GameObject* object = scene.CreateGameObject("Analytics copy");
                                           // The object is kept as well as its component, so the
                                           // test can tell that the whole object went away and not
                                           // just the component on it.
                                           copyObject = object;
                                           copy = object->AddComponent<Analytics>();
                                       });
    }

    // Members of the base class are built first, so the fakes exist by now. The wrappers are
    // installed before a test body runs, and so before a scene load can start an SDK.
    JournalingServices services{fakes};
    // These references are checked through Get, which is expected to give null once the object
    // behind them is destroyed.
    Engine::Ref<Analytics> first;
    Engine::Ref<Engine::GameObject> copyObject;
    Engine::Ref<Analytics> copy;
};

TEST_F(AnalyticsStartUp, StartsTheSdksInOrderWithTheBuildsConfiguration)
{
    // Reads the same build configuration that the component is expected to use, so the
    // expectations follow the shipped values instead of repeating them here.
    const Sdk::SdkConfig config = Sdk::SdkConfig::LoadBuildConfig();
    // With an empty key or token the comparisons below would prove nothing, and the log search
    // would match every line, since an empty text is found in any text.
    ASSERT_FALSE(config.mediationSdkKey.empty()) << "the build's SDK configuration has no mediation key";
    ASSERT_FALSE(config.attributionAppToken.empty()) << "the build's SDK configuration has no attribution token";
    RegisterScenes();

    // No frame is stepped before the checks, so the whole start-up has to be finished when this
    // call returns.
    Engine::SceneManager::LoadScene(0);

    // Later lines go through this reference, so a missing component has to end the test here.
    ASSERT_NE(first.Get(), nullptr);
    EXPECT_EQ(Analytics::instance(), first.Get());
    const std::string deviceId = Engine::DeviceId::Get();
    EXPECT_EQ(folder.Read("device_id"), deviceId) << "the user id is the device id kept in the data folder";
    const std::string verbose = config.verbose ? "true" : "false";
    // ElementsAre fixes both the order and the number of calls, so an SDK started twice or an
    // extra setting fails as well. The key and the attribution settings are not part of the
    // entries and are compared separately below.
    EXPECT_THAT(services.Take(),
                ElementsAre("Mediation.SetSdkKey", "Mediation.SetUserId(" + deviceId + ")",
                            "Mediation.SetVerboseLogging(" + verbose + ")", "Mediation.Initialize", "Social.Start",
                            "Attribution.Start", "Primary.Initialize", "Secondary.Initialize"));
    EXPECT_EQ(fakes.mediation.sdkKey, config.mediationSdkKey);

    // Ensures there is a configuration to read before front is used, and that attribution was
    // started once.
    ASSERT_EQ(fakes.attribution.configs.size(), 1u);
    const Sdk::AttributionConfig& attribution = fakes.attribution.configs.front();
    EXPECT_EQ(attribution.appToken, config.attributionAppToken);
    EXPECT_EQ(attribution.environment, Sdk::AttributionEnvironment::Production);
    EXPECT_TRUE(attribution.allowSuppressLogLevel);
    // Info is expected whatever config.verbose says; that switch shows only in the mediation call
    // above.
    EXPECT_EQ(attribution.logLevel, Sdk::AttributionLogLevel::Info);
    EXPECT_TRUE(attribution.sendInBackground);

    EXPECT_NE(TamberAdAdapter::instance, nullptr) << "the suite was told that the game has started";
    EXPECT_TRUE(fakes.social.CompleteStart()) << "the social SDK was started with a completion callback";

    // The object and the attribution SDK's object are kept through scene loads.
    std::vector<std::string> persistent;
    // Lists the roots of the scene the component lives in now, so an object kept by mistake would
    // show up next to the two expected names.
    for (const Engine::GameObject* root : first->gameObject().scene().rootObjects())
    {
        persistent.push_back(root->name());
    }
    EXPECT_THAT(persistent, ElementsAre("Analytics", "AttributionSdk"));

    for (const std::string& line : Describe(log.Lines()))
    {
        EXPECT_EQ(line.find(config.mediationSdkKey), std::string::npos) << "the key was logged: " << line;
        EXPECT_EQ(line.find(config.attributionAppToken), std::string::npos) << "the token was logged: " << line;
    }
    EXPECT_THAT(Problems(), IsEmpty());
}

TEST_F(AnalyticsStartUp, ForwardsEverySuiteEventToThePrimaryServiceFirst)
{
    RegisterScenes();
    Engine::SceneManager::LoadScene(0);
    // Drops the start-up calls, so the comparison below begins with the first event.
    services.Take();
    SaveFile::instance().analyticLevel = 4;

    // One map serves two events. Revive goes out without its timestamp. Install is marked as user
    // acquisition and must leave no entry, although wave and level_analytics are still in the map.
    Engine::ParamMap parameters{{"level_analytics", 2}, {"wave", 5}, {"timestamp", 123}};
    TamberAnalytics::LogEvent("Revive", &parameters);
    TamberAnalytics::LogEvent("Install", &parameters, /*isUserAcquisition=*/true);
    // The 9 reaches the primary service as level_9, while the secondary service reports the saved
    // number 4 as its stage.
    TamberAnalytics::LevelFail(9, 2);

    EXPECT_THAT(services.Take(), ElementsAre("Primary.DesignEvent(Revive:level_analytics_2:wave_5)",
                                             "Secondary.CustomEvent(Revive, level_analytics=2;wave=5;)",
                                             "Primary.DesignEvent(level_fail:level_9:attempt_2)",
                                             "Secondary.ProgressionEvent(Failed, Level_fail, Level4)"));
}

TEST_F(AnalyticsStartUp, ASecondObjectRemovesItselfAndStartsNothing)
{
    RegisterScenes();
    Engine::SceneManager::LoadScene(0);
    services.Take();
    // Remembered from before the second load, so that a device id written anew by the copy would
    // be noticed.
    const std::string deviceFile = folder.Read("device_id");

    Engine::SceneManager::LoadScene(1);
    // Gives the engine two frames to carry out the copy's removal before the references are read.
    StepFrames(2);

    EXPECT_EQ(copyObject.Get(), nullptr) << "the copy's object is destroyed";
    EXPECT_EQ(copy.Get(), nullptr);
    ASSERT_NE(first.Get(), nullptr) << "the first object outlives the scene load";
    EXPECT_EQ(Analytics::instance(), first.Get());
    EXPECT_THAT(services.Take(), IsEmpty()) << "no SDK was started again";
    // The two roots are the Analytics object and the attribution SDK's object from the first load.
    EXPECT_EQ(first->gameObject().scene().rootObjects().size(), 2u) << "no second attribution object";
    EXPECT_EQ(folder.Read("device_id"), deviceFile);

    // Still one forwarder of each kind: every event reaches each service once.
    Engine::ParamMap parameters{{"Level", 3}};
    // Had the copy subscribed its forwarders before removing itself, this event would appear twice
    // for each service.
    TamberAnalytics::LogEvent("SoldierHired", &parameters);
    EXPECT_THAT(services.Take(), ElementsAre("Primary.DesignEvent(SoldierHired:Level_3)",
                                             "Secondary.CustomEvent(SoldierHired, Level=3;)"));
    EXPECT_THAT(Problems(), IsEmpty());
}

} // namespace
