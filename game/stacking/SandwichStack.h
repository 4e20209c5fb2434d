#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/stacking/SandwichStackPart.h"

// The sandwich: every part that has landed, bottom part first. It tracks the top part and the game's
// greatest height, and freezes older parts that have come to rest so only the newest few still move under
// physics. Frozen parts cannot move, so each frame looks only at the bottom part, the highest frozen part
// and the entries above the frozen ones.
class SandwichStack : public engine::Behaviour {
public:
    using HeightEvent = std::function<void(float height)>;

    engine::Ref<SandwichStackPart> bottomPart;
    int32_t activeRigidbodyCount = 5;
    std::vector<engine::Ref<SandwichStackPart>> partsInStack;

    static engine::ListenerId AddOnMaxHeightReachedUpdate(HeightEvent listener,
                                                          const engine::Object* owner = nullptr);
    static void RemoveOnMaxHeightReachedUpdate(engine::ListenerId id);

    // Entries, the bottom part included: an empty sandwich has size 1.
    int GetStackSize() const { return static_cast<int>(partsInStack.size()); }
    SandwichStackPart* GetTopSandwich() const;
    // Appends an entry. Once the list is longer than activeRigidbodyCount, the oldest landed entries
    // freeze in landing order, each as soon as it is at rest: a part still moving (sliding or falling
    // off) holds up the freezing of itself and of the entries above it until it rests or is destroyed.
    void AddSandwichPart(SandwichStackPart* part);
    // Entries 1 .. FrozenCount() have been turned into static bodies.
    int FrozenCount() const { return static_cast<int>(frozenEnd) - 1; }

    float SandwichHeight() const;
    // While stopped (the game's time is up) no new maximum is taken, so nothing that follows the maximum
    // changes under the end panel; resuming takes up the height of the sandwich as it is by then.
    void StopCountingHeight() { countingHeight = false; }
    void ResumeCountingHeight() { countingHeight = true; }
    static float MaxHeightReached() { return maxHeightReached; }
    static void SetMaxHeightReached(float value);
    // World y of the highest point the sandwich has reached.
    float MaxYPosReached() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void FreezeSettledEntries();
    // Drops destroyed entries; a full pass only after some part was destroyed.
    void DropDestroyedEntries();
    void FindHighestFrozen();
    void NoteFrozen(SandwichStackPart& entry);

    engine::Ref<SandwichStackPart> topPart;
    // Index of the first entry after the bottom part that is not frozen yet.
    size_t frozenEnd = 1;
    engine::Ref<SandwichStackPart> highestFrozen;
    float highestFrozenY = 0;
    bool partDestroyed = false;
    bool countingHeight = true;
    engine::ListenerId destroyedListener = 0;
    // Belongs to the game rather than to one stack; each stack that is enabled starts it again at 0.
    static inline float maxHeightReached = 0;
    static inline engine::CallbackList<float> OnMaxHeightReachedUpdate;
    engine::ListenerId landListener = 0;
};
