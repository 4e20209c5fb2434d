#pragma once
#include <string>

#include "engine/storage/DesignerObject.h"

namespace platform {

// How the local ad SDK behaves: a run can script "no video loaded", "video failed" and "reward" with
// these (settings.json "ads", or --ads fill=0.8,fail=0.1,seconds=5).
struct AdSdkSettings {
    static constexpr engine::ValueRange<float> kChance{0, 1};
    static constexpr engine::ValueRange<float> kLoadSeconds{0, 600};
    static constexpr engine::ValueRange<float> kVideoSeconds{0, 60};

    float fill = 1;          // chance that a load finds a video
    float fail = 0;          // chance that a video fails while it shows
    float seconds = 5;       // time to load, after start-up and after each video
    float videoSeconds = 5;  // length of a video
    bool instant = false;    // a video ends at once (headless runs that do not want to wait)

    // The "ads" object of settings.json; a bad field logs one line and keeps its value.
    void Read(const engine::DesignerObject& ads);
    // "fill=0.8,fail=0.1,seconds=5,length=3,instant"; false with `error` set on the first bad item, and
    // then nothing is changed.
    bool Parse(const std::string& text, std::string& error);
};

}  // namespace platform
