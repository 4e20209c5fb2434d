/*
 * Scans the list on each Update and switches the marker object to match.
 */
#include "game/quests/QuestClaimBadge.h"

namespace Velmora::Quests {

bool QuestClaimBadge::AnyClaimable(const QuestList& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (const auto q = list[i]; q && q->Completed() && !q->Claimed()) return true;
    return false;
}

void QuestClaimBadge::Update() {
    if (!marker || !quests) return;
    const bool show = AnyClaimable(*quests);
    // Calls SetActive only on a real change, not on every pass.
    if (marker->activeSelf() != show) marker->SetActive(show);
}

}  // namespace Velmora::Quests
