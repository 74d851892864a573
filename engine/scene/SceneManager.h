#pragma once

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WalkScope.h"

#include <functional>
#include <string>

namespace Engine
{

// Creates the objects of one scene. It runs inside a wake batch: the objects wake together, in execution
// order, after it returns, so it may fill in fields after AddComponent.
using SceneBuilder = std::function<void(Scene& scene)>;

// The loaded scenes, scene loads by index and the behaviour phases of the frame. There is always an active
// scene (at start-up an empty one with index -1) and the scene of the persistent objects.
//
// The frame loop calls one function per phase: RunFixedUpdate (once per fixed step due), RunUpdate,
// RunLateUpdate; SendFocusChanged and SendQuit when the app loses or regains focus and when it quits.
class SceneManager
{
public:
    // ---- registry ----
    // Registers the builder of scene `buildIndex`. A second registration of an index is logged and ignored.
    static void Register(int buildIndex, std::string name, SceneBuilder builder);
    static bool IsRegistered(int buildIndex);

    // ---- loading ----
    // Replaces the active scene with a new build of scene `buildIndex`. Requested during a walk it is applied
    // after the walk (after the queued destroys), otherwise at once:
    //  1. the old scene's objects get OnDisable, then OnDestroy, and are freed (persistent objects stay);
    //  2. the builder creates the new scene's objects, which then wake in execution order;
    //  3. sceneLoaded is raised.
    // An unregistered index is logged and nothing happens. Loads requested together are applied in order.
    static void LoadScene(int buildIndex);
    // The same load spread over frames (see AsyncOperation for its progress and the frame it switches in).
    static AsyncOperation LoadSceneAsync(int buildIndex);

    static Scene& activeScene();
    // Keeps a root object, with its descendants, through every later scene load. A child object is refused
    // with a logged error (only whole hierarchies persist).
    static void DontDestroyOnLoad(GameObject* object);
    // Raised after a load, once the new scene's objects are awake.
    static Event<Scene&>& sceneLoaded();

    // Scene::FindObjectOfType over the active scene, then the persistent objects.
    template <typename T>
    static T* FindObjectOfType()
    {
        if (T* found = activeScene().FindObjectOfType<T>())
        {
            return found;
        }
        return PersistentScene().FindObjectOfType<T>();
    }

    // ---- frame phases ----
    // Behaviours' FixedUpdate (pending Starts first).
    static void RunFixedUpdate();
    // The update phase: behaviours' Update (pending Starts first), then the tasks waiting in the update phase,
    // then the tweens, then delayed destroys that are due and background loads; queued destroys and loads
    // apply at its end.
    static void RunUpdate();
    // Behaviours' LateUpdate (pending Starts first).
    static void RunLateUpdate();
    static void SendFocusChanged(bool hasFocus);
    static void SendQuit();

    // Destroys every object of every scene (with their callbacks), forgets the registry, the pending loads
    // and the sceneLoaded listeners, and starts again from an empty active scene (the Engine::Runtime when it
    // starts and ends). Tasks and tweens have their own resets.
    static void Reset();

private:
    friend void Detail::FlushDeferred();

    static Scene& PersistentScene();
    static void AdvanceBackgroundLoads();
};

} // namespace Engine
