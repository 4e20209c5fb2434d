#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/quests/QuestList.h"

namespace Velmora::Quests {

// Keeps one display object (an instance of questDisplayPrefab, a child of this object) per shown quest of
// the list, reusing them from the front and making or destroying them at the back, and hands the k-th shown
// quest to every quest-data display in the k-th object. Rebuilt on each change of the list while enabled.
class QuestListDisplay : public engine::Behaviour {
public:
    std::shared_ptr<QuestList> questList;
    engine::Template questDisplayPrefab;
    bool displayClaimedQuests = true;

    void CreateDisplays();
    void QuestList_OnChange() { CreateDisplays(); }
    const std::vector<engine::Ref<engine::GameObject>>& Displays() const { return instancedDisplays; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<engine::Ref<engine::GameObject>> instancedDisplays;

private:
    engine::ListenerId changeListener = 0;
};

}  // namespace Velmora::Quests
