#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Events.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine
class SandwichStack;

// Keeps the part count during a game and turns the greatest height into the game's score at its end:
// stores the best score, announces it, grants the end-of-game coins and submits it to the leaderboard.
class ScoreSystem : public engine::Behaviour {
public:
    static inline engine::Ref<ScoreSystem> Instance;

    // The part count: entries of the stack minus the bottom part. Lives for the whole run of the app.
    static inline int CurrentScore = 0;
    // Points added by the score-multiplier powerup; nothing reads them into a score yet.
    static inline int BonusScore = 0;

    static inline engine::CallbackList<> OnScoreChange;
    static inline engine::CallbackList<float> OnScoreSubmission;

    // The best game score ever submitted on this device.
    static constexpr const char* highscoreSaveReference = "LocalPlayerHighScore";
    // The greatest height (world units, as the stack measures it) of the game that set that best score.
    // The ribbon stands at it, so it is passed exactly when the stack climbs past that game's height.
    static constexpr const char* highscoreHeightSaveReference = "LocalPlayerHighScoreHeight";

    engine::Template RibbonPrefab;
    engine::Ref<SandwichStack> stack;
    engine::Ref<engine::TextLabel> coinAmount;

    static int AddBonusScore(int extraScore);
    void UpdateScore(float height);
    void SpawnHeightScore();
    void GameEndScoreSubmit();

    // The best-score ribbon once it has been placed, otherwise null.
    engine::GameObject* ribbon() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // A game's count starts at 0: left at the last game's count, a game with no new height would end with
    // that count, and a first landing that happens to match it would leave the display unchanged.
    void StartCount();

    // The ribbon's height: the best game's height when it was stored, otherwise the score read as a height.
    static float BestScoreHeight();

    engine::Ref<engine::GameObject> instantiatedRibbon;
    engine::ListenerId gameStartListener = 0;
    engine::ListenerId gameEndListener = 0;
    engine::ListenerId maxHeightListener = 0;
};
