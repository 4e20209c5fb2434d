#pragma once
#include <cstdint>

namespace engine {

// A length of time in 100 ns ticks, as the difference of two DateTimes gives it (.NET's System.TimeSpan,
// reduced to what the game reads).
struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t Ticks = 0;

    constexpr double TotalSeconds() const { return static_cast<double>(Ticks) / TicksPerSecond; }
    constexpr double TotalDays() const { return static_cast<double>(Ticks) / TicksPerDay; }
};

}  // namespace engine
