#pragma once
#include <functional>

#include "content/QuestPool.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The Quests screen, hidden until opened: the current quests, each with its icon, description, progress bar
// and count, reward, completed and claimed marks and a Claim button, and a back button. onClose runs when
// the player leaves it.
engine::GameObject* AddQuestsScreen(engine::Scene& s, engine::Transform* canvas, const QuestPool& quests,
                                    std::function<void()> onClose);

// A small mark at the top right corner of `button`, shown while a quest has a reward waiting.
void AddQuestBadge(engine::Scene& s, engine::Transform* button, const QuestPool& quests);

// Under the end panel: each current quest as "Stack 40 parts: 27/40".
void AddQuestProgressLines(engine::Scene& s, engine::Transform* endPanel, const QuestPool& quests);
