/*
 * Holds the member toggles and enforces the single choice among them. Changes go through the
 * toggles' own setters, which call back into AnyTogglesOn and NotifyToggleOn, so the toggle that
 * is to stay on must already be on before the others are turned off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

namespace engine {

// Skips references that have gone empty and returns a separate list, so callbacks that register or
// unregister toggles do not disturb a loop over it.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

// Adding twice has no effect. Registration order decides which toggle counts as first in
// EnsureValidState.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

// Also sweeps out references that have gone empty.
void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return t == &toggle || !t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) {
        Log::Error("Toggle '" + toggle.gameObject()->name + "' is not part of ToggleGroup '" +
                   gameObject()->name + "'");
        return;
    }
    for (Toggle* t : Members()) {
        if (t == &toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    const auto members = Members();
    return std::any_of(members.begin(), members.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Members())
        if (t->isOn()) on.push_back(t);
    return on;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Without this, Toggle::Set would put the last toggle back on. The old setting returns after
    // the loop, and the group stays with none on until a toggle is set or EnsureValidState runs.
    allowSwitchOff = true;
    for (Toggle* t : Members()) {
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    const auto members = Members();
    if (!allowSwitchOff && !members.empty() && !AnyTogglesOn()) {
        members.front()->SetIsOn(true);
        NotifyToggleOn(*members.front());
    }
    const auto on = ActiveToggles();
    // Starts at 1 to spare the first; as that one remains on, the rest are allowed to go off.
    for (size_t i = 1; i < on.size(); ++i) on[i]->SetIsOn(false);
}

}  // namespace engine
