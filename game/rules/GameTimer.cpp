#include "game/rules/GameTimer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextLabel.h"
#include "game/presentation/TimeChangedObject.h"
#include "game/rules/ModifiersManager.h"
#include "game/rules/NumberText.h"
#include "game/rules/Tracker.h"
#include "game/stacking/SandwichStackPart.h"

void GameTimer::Awake() {
    Instance = this;
    timeRemaining_ = initialTime.Value();
    remainingGrace = startingGrace.Value();
    currentMissedGrace = missedGraceTime;
}

void GameTimer::OnEnable() {
    motionStopListener = SandwichStackPart::OnMotionStopDelegate.Add(
        [this](engine::GameObject* part) { OnHitStack(part); }, this);
    CalculateMissPenalty();
}

void GameTimer::OnDisable() {
    SandwichStackPart::OnMotionStopDelegate.Remove(motionStopListener);
}

void GameTimer::Start() {
    started = true;
    Tracker::GameStartDelegate.Invoke();
}

void GameTimer::Update() {
    if (!started || updatePaused) return;
    const float delta = engine::Time::deltaTime();

    if (remainingGrace > 0) {
        remainingGrace -= delta;
    } else {
        timeRemaining_ -= delta;
        OnTimeTickingStatic.Invoke(timeRemaining_);
    }

    if (timeRemaining_ <= 0) {
        // The pause is what keeps expiry from being raised again on later frames.
        updatePaused = true;
        timeRemaining_ = 0;
        OnTimeExpired.Invoke();
        OnTimeExpiredStatic.Invoke();
    }

    // Whole seconds are shown: the text is made again only when the number on it changes.
    const double shown = std::round(static_cast<double>(timeRemaining_));
    if (shown != shownSeconds_ || timerField->text.empty()) {
        shownSeconds_ = shown;
        timerField->text = NumberText::F0(timeRemaining_);
    }

    if (missedGrace) {
        currentMissedGrace -= delta;
        if (currentMissedGrace <= 0) {
            missedGrace = false;
            currentMissedGrace = missedGraceTime;
        }
    }
}

void GameTimer::ContinueGame() {
    OnContinue.Invoke();
    updatePaused = false;
    timeRemaining_ = initialTime.Value() * 0.5f;
}

void GameTimer::RemoveGrace() {
    remainingGrace = 0;
}

void GameTimer::OnMissedSandwich(engine::Transform* partThatMissed) {
    // Once the game is over, parts still falling neither cost time nor show a bubble over the end panel.
    if (missedGrace || updatePaused) return;
    missedGrace = true;
    timeRemaining_ -= currentMissPenalty;
    timeLostEvent.Invoke();
    OnTimeLostStatic.Invoke(currentMissPenalty);
    const engine::Vector3 at = partThatMissed->position();
    InstantiateTimeChangedBubble({at.x, at.y + timeChangeMissedPosMod, at.z}, partThatMissed->rotation(),
                                 -currentMissPenalty);
}

void GameTimer::OnHitStack(engine::GameObject* objectThatHit) {
    if (updatePaused) return;
    const float bonus = stackBonus.Value();
    timeRemaining_ += bonus;
    if (timeRemaining_ > maxTime.Value()) timeRemaining_ = maxTime.Value();
    // Listeners and the bubble hear the full bonus, even when the cap swallowed part of it.
    timeGainedEvent.Invoke();
    OnTimeGainStatic.Invoke(bonus);
    const engine::Transform* at = objectThatHit->transform();
    InstantiateTimeChangedBubble(at->position(), at->rotation(), bonus);
}

void GameTimer::CalculateMissPenalty() {
    // Hardcore: the first penalised miss ends the game unless more than this much time is left.
    currentMissPenalty = ModifiersManager::IsActive(GameplayModifiers::Hardcore) ? 1000.f : missPenalty.Value();
}

void GameTimer::InstantiateTimeChangedBubble(engine::Vector3 position, float rotation, float change) {
    engine::GameObject* bubble = gameObject()->scene()->Instantiate(timeChangedPrefab, position, rotation);
    bubble->GetComponent<TimeChangedObject>()->UpdateObject(change);
}
