#pragma once
#include <functional>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class RectTransform;
class TextLabel;
}  // namespace engine

// A rewarded video as the player sees it on this desktop: a full-screen card that plays for `seconds` of real
// time (pausing the game does not stop it) with a countdown, while the game's sound is ducked. Waiting it out
// reports true, closing it early (or leaving it with its scene) reports false; either way once, and then the
// overlay removes itself.
class RewardedVideoOverlay : public engine::Behaviour {
public:
    float seconds = 5;
    std::function<void(bool watchedToEnd)> done;
    engine::Ref<engine::TextLabel> countdownText;
    // Pieces of the card that bob while it plays, each from its own resting place.
    std::vector<engine::Ref<engine::RectTransform>> bobbing;
    float duckLevel = 0.15f;

    void Close() { Finish(false); }
    bool finished() const { return finished_; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watchedToEnd);
    void ShowRemaining();

    double elapsed_ = 0;
    bool finished_ = false;
    std::vector<engine::Vector2> rest_;
    engine::AudioListener::Duck duck_;
};
