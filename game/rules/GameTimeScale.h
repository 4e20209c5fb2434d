#pragma once

// The time scale play runs at. Slow time asks for a play scale every frame, the pause menu stops play:
// while paused the scale stays 0 whatever slow time asks, and resuming returns to slow time's scale.
class GameTimeScale {
public:
    static void SetPlayScale(float scale);
    static void SetPaused(bool paused);
    static float playScale() { return playScale_; }
    static bool paused() { return paused_; }
    // Normal speed, not paused: what a new game starts with.
    static void Reset();

private:
    static void Apply();

    static inline float playScale_ = 1;
    static inline bool paused_ = false;
};
