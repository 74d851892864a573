#pragma once

#include "engine/scene/GameObject.h"

#include <string>
#include <vector>

// Every callback of a Recorder is written to one journal as "<object name>.<callback>", so a test can assert
// the exact order of a whole scene's life cycle.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Engine::Behaviour
{
protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool hasFocus) override { Note(hasFocus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(const std::string& what) { Journal().push_back(gameObject().name() + "." + what); }
};

template <int Order>
class OrderedRecorder : public Recorder
{
public:
    int ExecutionOrder() const override { return Order; }
};

// Takes the journal's entries so far and empties it.
inline std::vector<std::string> TakeJournal()
{
    std::vector<std::string> taken = std::move(Journal());
    Journal().clear();
    return taken;
}
