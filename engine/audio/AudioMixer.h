#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Levels as data, shared by the sources and sliders that use them (std::shared_ptr<AudioMixer>).
// Exposed parameters are in decibels, kept within [kSilenceDb, kMaxDb]; kSilenceDb is silence.
// Groups are what sources play through: each has a volume parameter and, optionally, a parent group
// whose level also applies.
class AudioMixer {
public:
    static constexpr float kSilenceDb = -80;
    static constexpr float kMaxDb = 20;

    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    // Adds the parameter, or sets it back to the new default.
    void ExposeParameter(std::string parameter, float defaultDb);
    // False for a parameter that was never exposed. Minus infinity (the level of a linear 0) and NaN
    // become silence.
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& outDb) const;

    // False when the name is empty or taken, or the parent is unknown (so groups cannot form a loop). The
    // volume parameter is exposed at 0 dB unless it already is.
    bool AddGroup(std::string group, std::string volumeParameter, std::string parent = {});
    bool HasGroup(std::string_view group) const { return groups_.find(group) != groups_.end(); }
    // The linear gain a group applies, its ancestors' included; 1 for an unknown or empty name.
    float GroupGain(std::string_view group) const;

    // 10^(dB / 20), with kSilenceDb and below giving 0.
    static float DecibelsToLinear(float dB);
    // 20 × log10(linear), never below kSilenceDb.
    static float LinearToDecibels(float linear);

private:
    struct Group {
        std::string volumeParameter;
        std::string parent;
    };
    std::string name_;
    std::map<std::string, float, std::less<>> parameters_;
    std::map<std::string, Group, std::less<>> groups_;
};

}  // namespace engine
