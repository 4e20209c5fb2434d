#pragma once
#include <filesystem>
#include <string>

#include "engine/anim/AnimationCurve.h"

// The powerups' designer values (content/data/powerups.json):
//   {"slowTime": {"duration": 4, "slowScale": 0.45, "recoverSeconds": 1.5},
//    "scoreMultiplier": {"duration": 12, "factor": 2}}
// Slow time holds the game at slowScale for duration seconds of game time per activation, then eases
// back to full speed over recoverSeconds. A value that is missing, not a number, not above zero (or a
// slow scale above 1) is refused with an error naming the file and the field, and keeps its built-in value.
struct PowerupTuning {
    float slowTimeDuration = 4;
    float slowScale = 0.45f;
    float slowRecoverSeconds = 1.5f;
    float scoreMultiplierDuration = 12;
    float scoreMultiplierFactor = 2;

    // Read at negative times during the hold (the slow scale), then from 0 to recoverSeconds (back to 1).
    engine::AnimationCurve SlowTimeCurve() const;

    static PowerupTuning Load(const std::filesystem::path& file);
    static PowerupTuning Parse(const std::string& text, const std::string& source);
};
