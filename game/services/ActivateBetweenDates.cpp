/*
 * Compares one fixed date with each entry's window, switches the entry's object to match, and
 * falls back to the default object when no window is open.
 */
#include "game/services/ActivateBetweenDates.h"

#include "game/services/ReceiveDateTime.h"

namespace Velmora::LiveOps {

ActivateBetweenDates::ActivateBetweenDates() : currentDate(ReceiveDateTime::LocalInitialiseTime()) {}

void ActivateBetweenDates::Awake() {
    UpdateObjectEnables();
}

void ActivateBetweenDates::UpdateObjectEnables() {
    bool any = false;
    for (const ObjectIntervals& entry : enableObjects) {
        const bool shown = entry.timeInterval.IsBetweenDates(currentDate);
        if (entry.sceneObject) entry.sceneObject->SetActive(shown);
        // An open window counts even if its entry has no object, so the default is then hidden
        // too.
        any = any || shown;
    }
    if (defaultObject) defaultObject->SetActive(!any);
}

}  // namespace Velmora::LiveOps
