#pragma once

#include "engine/async/Task.h"
#include "engine/content/AssetRef.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "simulation/state/DebugSO.h"

namespace Engine
{
class Image;
}

// The one object of the loader scene (index 0) and the only way into the game scene (index 1) at launch.
// Before its first frame it starts one sequence and leaves it running:
//  1. wait (checked once per frame) until the ad-mediation SDK, started by the persistent Analytics object,
//     reports that it is initialised, for at most kMediationWaitSeconds of real time;
//  2. copy the fifteen remote-configuration values into the save record, in a fixed order;
//  3. write the save file;
//  4. load the game scene in the background, the progress bar following the load.
// Every later system reads the remote values from the save record, so the values of this launch hold until
// the app starts again. A remote value that is not an integer counts as missing (the suite's default, else 0)
// and is logged; the sequence goes on either way. Destroying the loader (the game scene replacing it) cancels the
// sequence.
//
// Content cannot author user-interface images yet, so the loader builds its own bar (Canvas/Bar/Fill under
// its object) when it wakes.
class GameLoader : public Engine::Behaviour
{
public:
    // Real seconds the loader waits for the ad-mediation SDK. Without a network a real SDK may never report
    // that it has started; the game then goes on with the suite's default values rather than hang here.
    static constexpr float kMediationWaitSeconds = 10.0f;
    static constexpr int kGameSceneIndex = 1;

    OUTPOST_FIELDS(GameLoader, OUTPOST_FIELD(_debug));

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Task<> LoadGame();
    void BuildProgressBar();
    void LoadGameScene();

    // The debug switches: held, never read.
    Engine::AssetRef<DebugSO> _debug;
    Engine::Ref<Engine::Image> _fill;
};
