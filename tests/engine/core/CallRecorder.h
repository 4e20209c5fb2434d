#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// The journal less the entries naming one call (physics steps depend on how frames fall).
inline std::vector<std::string> Without(const std::vector<std::string>& journal, const std::string& call) {
    std::vector<std::string> out;
    for (const auto& s : journal)
        if (s.find(call) == std::string::npos) out.push_back(s);
    return out;
}

// A behaviour that writes "<label>.<call>" to a shared journal for every lifecycle call.
class CallRecorder : public engine::Behaviour {
public:
    CallRecorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    int setBeforeAwake = 0;
    int seenInAwake = -1;

protected:
    void Awake() override {
        seenInAwake = setBeforeAwake;
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* call) { journal_.push_back(label_ + "." + call); }
    std::vector<std::string>& journal_;
    std::string label_;
};
