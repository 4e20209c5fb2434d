#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "game/stacking/SandwichStackPart.h"

// The sandwich: every part that has landed, bottom part first. It tracks the top part and the game's
// greatest height, and freezes older parts so only the newest few still move under physics.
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
    void AddSandwichPart(SandwichStackPart* part);

    float SandwichHeight() const;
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
    engine::Ref<SandwichStackPart> topPart;
    // Belongs to the game rather than to one stack; each stack that is enabled starts it again at 0.
    static inline float maxHeightReached = 0;
    static inline engine::CallbackList<float> OnMaxHeightReachedUpdate;
    engine::ListenerId landListener = 0;
};
