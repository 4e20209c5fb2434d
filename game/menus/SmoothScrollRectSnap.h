#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class ScrollRect;
}

// Settles the scroll view on its object on the nearest page once the player lets go, and glides to a
// chosen page on request (tab buttons). Positions are the view's normalized position, 0..1 per axis.
class SmoothScrollRectSnap : public engine::Behaviour {
public:
    struct Steps {
        int x = 1;
        int y = 1;
    };

    Steps numberOfSteps;
    float snapSpeed = 10;
    engine::Ref<engine::ScrollRect> scrollRect;

    void ScrollToSnapX(int snap);
    void ScrollToSnapY(int snap);
    void ScrollToSnap(Steps snaps);
    void ScrollTo(engine::Vector2 pos);
    void OnValueChanged(engine::Vector2 value);

    engine::Vector2 snapGoal() const { return snapGoal_; }
    bool snapDisabled() const { return disableSnap; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Keeps scroll movements from replacing a requested goal until the view is there or a finger comes down.
    engine::Task ScrollLock();
    void StartScrollLock();
    // snap / (steps - 1), limited to 0..1.
    static float SnapPosition(int snap, int steps);

    bool disableSnap = false;
    engine::Vector2 snapGoal_{};
    engine::TaskId lockTask = 0;
    engine::ListenerId valueListener = 0;
};
