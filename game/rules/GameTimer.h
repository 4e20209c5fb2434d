#pragma once
#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "game/foundation/FloatReference.h"

namespace engine {
class GameObject;
class TextLabel;
class Transform;
}  // namespace engine

// The countdown a game is played against. Its first frame starts the game; each part that comes to
// rest adds time, each miss takes some away, and reaching zero ends the game.
class GameTimer : public engine::Behaviour {
public:
    // The newest timer; no duplicate check, a later one simply takes over.
    static inline engine::Ref<GameTimer> Instance;

    static inline engine::CallbackList<> OnTimeExpiredStatic;
    static inline engine::CallbackList<float> OnTimeTickingStatic;
    static inline engine::CallbackList<float> OnTimeLostStatic;
    static inline engine::CallbackList<float> OnTimeGainStatic;

    FloatReference startingGrace;
    FloatReference initialTime;
    FloatReference missPenalty;
    FloatReference stackBonus;
    FloatReference maxTime;
    float missedGraceTime = 1;
    engine::DesignerEvent<> OnContinue;
    engine::DesignerEvent<> OnTimeExpired;
    engine::Ref<engine::TextLabel> timerField;
    engine::Template timeChangedPrefab;
    float timeChangeMissedPosMod = 5;
    engine::DesignerEvent<> timeGainedEvent;
    engine::DesignerEvent<> timeLostEvent;

    float timeRemaining() const { return timeRemaining_; }
    // From the moment the time runs out until the game is continued.
    bool TimeExpired() const { return updatePaused; }
    void SetTimeRemaining(float value) { timeRemaining_ = value; }

    void ContinueGame();
    void RemoveGrace();
    void OnMissedSandwich(engine::Transform* partThatMissed);
    void OnHitStack(engine::GameObject* objectThatHit);
    void CalculateMissPenalty();
    void InstantiateTimeChangedBubble(engine::Vector3 position, float rotation, float change);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    double shownSeconds_ = std::numeric_limits<double>::quiet_NaN();  // the whole seconds on the timer
    bool started = false;
    bool updatePaused = false;
    float currentMissPenalty = 10;
    float timeRemaining_ = 0;
    float remainingGrace = 0;
    bool missedGrace = false;
    float currentMissedGrace = 1;
    engine::ListenerId motionStopListener = 0;
};
