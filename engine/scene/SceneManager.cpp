#include "engine/scene/SceneManager.h"

#include "engine/async/TaskScheduler.h"
#include "engine/core/Log.h"
#include "engine/scene/BehaviourRunner.h"
#include "engine/scene/DestroyQueue.h"
#include "engine/scene/WakeBatch.h"
#include "engine/scene/WalkScope.h"
#include "engine/tween/TweenManager.h"

#include <deque>
#include <map>
#include <memory>

namespace Engine
{

namespace
{

// A background load spends this many update phases before it switches; progress climbs to 0.9 on the way.
constexpr int kBackgroundLoadFrames = 3;
constexpr float kLoadedProgress = 0.9f;
// Callbacks that keep creating objects while their scene is unloaded must not hold the load forever.
constexpr int kMaxUnloadRounds = 16;

struct RegisteredScene
{
    std::string name;
    SceneBuilder builder;
};

struct PendingLoad
{
    int buildIndex;
    std::shared_ptr<Detail::SceneLoadState> operation; // null for LoadScene
};

struct SceneManagerState
{
    std::map<int, RegisteredScene> registry;
    std::unique_ptr<Scene> active = std::make_unique<Scene>(-1, "Untitled");
    std::unique_ptr<Scene> persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    std::deque<PendingLoad> pendingLoads;
    std::vector<std::shared_ptr<Detail::SceneLoadState>> backgroundLoads;
    Event<Scene&> sceneLoaded;
    bool flushing = false;
};

SceneManagerState& State()
{
    static SceneManagerState state;
    return state;
}

// Reports inside a scope: the reporter is user code.
void Report(Detail::SceneLoadState& load)
{
    Detail::WalkScope scope;
    load.reporter.Report(load.progress);
}

void DestroyAllObjects(Scene& scene)
{
    for (int round = 0; scene.objectCount() > 0; ++round)
    {
        if (round == kMaxUnloadRounds)
        {
            Log::Error(Format("Unloading scene \"{0}\": objects keep being created by destroy callbacks; {1} are "
                              "freed without their callbacks",
                              {scene.name(), std::to_string(scene.objectCount())}));
            return;
        }
        Detail::DestroyQueue::Instance().DestroyNow(scene.rootObjects());
    }
}

void ApplyLoad(const PendingLoad& load)
{
    SceneManagerState& state = State();
    const RegisteredScene& registered = state.registry.at(load.buildIndex);

    // 1. A background load reports its end while the old scene still stands, so a bar there can show it.
    if (load.operation)
    {
        load.operation->progress = 1.0f;
        Report(*load.operation);
    }

    // 2. Unload: every object of the old scene gets OnDisable, then OnDestroy, and is freed. Persistent
    //    objects live in their own scene and stay. The old scene stays active meanwhile, so whatever the
    //    destroy callbacks create goes down with it.
    DestroyAllObjects(*state.active);
    state.active = std::make_unique<Scene>(load.buildIndex, registered.name);

    // 3. The builder creates the new objects; they wake together, in execution order, when it returns.
    {
        WakeBatch batch;
        try
        {
            registered.builder(*state.active);
        }
        catch (const std::exception& e)
        {
            Log::Error(Format("Building scene {0} \"{1}\" failed: {2}; the objects made so far stay",
                              {std::to_string(load.buildIndex), registered.name, e.what()}));
        }
    }

    // 4. Listeners learn of the new scene; the background operation is done.
    {
        Detail::WalkScope scope;
        state.sceneLoaded.Invoke(*state.active);
    }
    if (load.operation)
    {
        load.operation->done = true;
    }
}

} // namespace

namespace Detail
{

void FlushDeferred()
{
    SceneManagerState& state = State();
    if (state.flushing)
    {
        return;
    }
    state.flushing = true;
    DestroyQueue& destroys = DestroyQueue::Instance();
    // Destroys first: a load must not start while objects of this phase still wait for their OnDestroy.
    while (destroys.HasQueued() || !state.pendingLoads.empty())
    {
        if (destroys.HasQueued())
        {
            destroys.ApplyQueued();
            continue;
        }
        const PendingLoad load = state.pendingLoads.front();
        state.pendingLoads.pop_front();
        ApplyLoad(load);
    }
    state.flushing = false;
}

} // namespace Detail

void SceneManager::Register(int buildIndex, std::string name, SceneBuilder builder)
{
    SceneManagerState& state = State();
    if (state.registry.contains(buildIndex))
    {
        Log::Error(Format("Scene {0} (\"{1}\") is already registered as \"{2}\"; the second registration is ignored",
                          {std::to_string(buildIndex), name, state.registry.at(buildIndex).name}));
        return;
    }
    state.registry.emplace(buildIndex, RegisteredScene{std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(int buildIndex)
{
    return State().registry.contains(buildIndex);
}

void SceneManager::LoadScene(int buildIndex)
{
    if (!IsRegistered(buildIndex))
    {
        Log::Error(
            Format("Cannot load scene {0}: no scene is registered under that index", {std::to_string(buildIndex)}));
        return;
    }
    State().pendingLoads.push_back({buildIndex, nullptr});
    if (!Detail::WalkScope::IsOpen())
    {
        Detail::FlushDeferred();
    }
}

AsyncOperation SceneManager::LoadSceneAsync(int buildIndex)
{
    auto load = std::make_shared<Detail::SceneLoadState>();
    load->buildIndex = buildIndex;
    if (!IsRegistered(buildIndex))
    {
        Log::Error(
            Format("Cannot load scene {0}: no scene is registered under that index", {std::to_string(buildIndex)}));
        load->done = true;
        return AsyncOperation(load);
    }
    State().backgroundLoads.push_back(load);
    return AsyncOperation(load);
}

Scene& SceneManager::activeScene()
{
    return *State().active;
}

Scene& SceneManager::PersistentScene()
{
    return *State().persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject* object)
{
    if (object == nullptr || object->_destroying)
    {
        return;
    }
    if (object->transform().parent() != nullptr)
    {
        Log::Error(Format("DontDestroyOnLoad: \"{0}\" is a child of \"{1}\"; only root objects can persist",
                          {object->name(), object->transform().root().gameObject().name()}));
        return;
    }
    Scene::MoveRoot(*object, PersistentScene());
}

Event<Scene&>& SceneManager::sceneLoaded()
{
    return State().sceneLoaded;
}

void SceneManager::RunFixedUpdate()
{
    Detail::BehaviourRunner::Instance().RunPhase(Detail::Phase::FixedUpdate);
}

void SceneManager::RunUpdate()
{
    Detail::WalkScope scope;
    // 1. Behaviours' Update.
    Detail::BehaviourRunner::Instance().RunPhase(Detail::Phase::Update);
    // 2. Tasks waiting in the update phase.
    TaskScheduler::Main().Update();
    // 3. Tweens (and delayed calls).
    TweenManager::Main().Update();
    // 4. Delayed destroys whose time has come and the background loads' progress; the destroys and a
    //    finished load's switch are applied when this scope closes.
    Detail::DestroyQueue::Instance().RequestDue();
    AdvanceBackgroundLoads();
}

void SceneManager::RunLateUpdate()
{
    Detail::BehaviourRunner::Instance().RunPhase(Detail::Phase::LateUpdate);
}

void SceneManager::SendFocusChanged(bool hasFocus)
{
    Detail::BehaviourRunner::Instance().SendFocusChanged(hasFocus);
}

void SceneManager::SendQuit()
{
    Detail::BehaviourRunner::Instance().SendQuit();
}

void SceneManager::AdvanceBackgroundLoads()
{
    SceneManagerState& state = State();
    std::vector<std::shared_ptr<Detail::SceneLoadState>> loads = std::move(state.backgroundLoads);
    state.backgroundLoads.clear();
    for (const auto& load : loads)
    {
        ++load->framesLoading;
        load->progress = kLoadedProgress * static_cast<float>(load->framesLoading) / kBackgroundLoadFrames;
        Report(*load);
        if (load->framesLoading >= kBackgroundLoadFrames)
        {
            state.pendingLoads.push_back({load->buildIndex, load});
        }
        else
        {
            state.backgroundLoads.push_back(load);
        }
    }
}

void SceneManager::Reset()
{
    assert(!Detail::WalkScope::IsOpen() && "Reset runs between frames");
    SceneManagerState& state = State();
    DestroyAllObjects(*state.persistent);
    DestroyAllObjects(*state.active);
    Detail::DestroyQueue::Instance().Clear();
    Detail::BehaviourRunner::Instance().Clear();
    state.registry.clear();
    state.pendingLoads.clear();
    state.backgroundLoads.clear();
    state.sceneLoaded.Clear();
    state.active = std::make_unique<Scene>(-1, "Untitled");
    state.persistent = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
}

} // namespace Engine
