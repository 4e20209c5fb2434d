/*
 * Flips a switch and keeps it in step with its group. The toggle changes its own state first, then
 * lets the group turn the others off, which comes back into Set on each of them.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    const bool was = isOn_;
    // Stored before the group is asked, because AnyTogglesOn reads this flag: the others may go
    // off as this one is on, and a last toggle going off is noticed.
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // A group that may not be empty keeps its last toggle on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            isOn_ = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    // A toggle the group put back on equals its old state, so no event is raised.
    if (notify && isOn_ != was) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(*this);
    group_ = group;
    if (!group || !isActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    // A toggle that joins while on wins over the one already on.
    if (isOn_) group->NotifyToggleOn(*this);
}

void Toggle::OnEnable() {
    ToggleGroup* g = group_.get();
    if (!g) return;
    g->RegisterToggle(*this);
    if (isOn_) g->NotifyToggleOn(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(*this);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
