#pragma once

#include "app/GameTypes.h"
#include "harness/GameHarness.h"
#include "sdk/MediationSdk.h"
#include "sdk/Services.h"
#include "sdk/fakes/RecordingMediationSdk.h"

#include <string>
#include <vector>

// The recording mediation fake behind a wrapper that also notes every remote value asked for, in order: the
// fake itself does not record queries.
class RemoteValueJournal final : public Sdk::MediationSdk
{
public:
    Sdk::RecordingMediationSdk* fake = nullptr;
    mutable std::vector<std::string> keysRead;

    void SetSdkKey(std::string_view key) override { fake->SetSdkKey(key); }
    void SetUserId(std::string_view id) override { fake->SetUserId(id); }
    void SetVerboseLogging(bool on) override { fake->SetVerboseLogging(on); }
    void Initialize() override { fake->Initialize(); }
    bool IsInitialized() const override { return fake->IsInitialized(); }
    std::optional<std::string> GetRemoteValue(std::string_view key) const override
    {
        keysRead.emplace_back(key);
        return fake->GetRemoteValue(key);
    }
    void LoadAd(Sdk::AdKind kind) override { fake->LoadAd(kind); }
    void ShowAd(Sdk::AdKind kind, std::string_view placement, AdFinished done) override
    {
        fake->ShowAd(kind, placement, std::move(done));
    }
    std::optional<Sdk::AdDisplay> CurrentAd() const override { return fake->CurrentAd(); }
    void ShowBanner() override { fake->ShowBanner(); }
    void HideBanner() override { fake->HideBanner(); }
    bool IsBannerShowing() const override { return fake->IsBannerShowing(); }
    void Tick(float seconds) override { fake->Tick(seconds); }
};

// A headless game on the shipped content with the game's types, whose mediation SDK is the journaling fake.
// The journal is declared first so it outlives the harness, which still reaches the SDKs while it tears down.
class LoaderGame
{
public:
    LoaderGame() : game(Options())
    {
        journal.fake = &game.sdk().mediation;
        Sdk::ServiceSet services = Sdk::Services::Installed();
        services.mediation = &journal;
        Sdk::Services::Install(services);
    }

    Sdk::RecordingMediationSdk& mediation() { return game.sdk().mediation; }

    RemoteValueJournal journal;
    GameHarness game;

private:
    static GameHarnessOptions Options()
    {
        GameHarnessOptions options;
        options.registerComponents = RegisterGameTypes;
        return options;
    }
};
