#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A date and time of day as .NET's System.DateTime holds it: 100 ns ticks since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar, plus a kind telling whether the ticks are UTC, local or unspecified.
// Local means the system time zone (localtime_r; tests switch it with TZ and tzset).
//
// Out of range: where .NET throws (a result before 0001-01-01 or after 9999-12-31, a month 13, a file time
// before 1601, a NaN to add), the game cannot, so it logs a warning and carries on with the nearest valid
// value: MinValue or MaxValue, the field's own range, file time 0; adding NaN changes nothing.
// Time-zone conversions clamp silently, as .NET's do.
//
// Comparison and subtraction look at the ticks only and ignore the kind, as in .NET.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static const DateTime MinValue;
    static const DateTime MaxValue;

    constexpr DateTime() = default;  // MinValue
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();
    static DateTime Now();    // local
    static DateTime Today();  // local midnight
    // Windows file times: 100 ns ticks since 1601-01-01 00:00 UTC.
    static DateTime FromFileTimeUtc(int64_t fileTime);  // kind Utc
    static DateTime FromFileTime(int64_t fileTime);     // kind Local
    static DateTime FromUnixSeconds(double seconds);    // kind Utc

    static int DaysInMonth(int year, int month);
    static bool IsLeapYear(int year);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;     // midnight of the same day, same kind
    double TimeOfDay() const;  // seconds since midnight
    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    // Utc stays as it is; Unspecified is taken as local.
    DateTime ToUniversalTime() const;
    // Local stays as it is; Unspecified is taken as UTC.
    DateTime ToLocalTime() const;
    // Unspecified is taken as UTC by ToFileTimeUtc and as local by ToFileTime, as in .NET.
    int64_t ToFileTimeUtc() const;
    int64_t ToFileTime() const;
    double ToUnixSeconds() const;  // Unspecified is taken as local

    // The double-valued ones round to the nearest tick.
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // A day past the end of the new month becomes its last day: Jan 31 + 1 month = Feb 28 (29 in leap
    // years). The time of day is kept.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // The round-trip form of .NET's "O" format: "2026-12-23T09:33:41.1234567" followed by "Z" for Utc, the
    // local offset ("+01:00") for Local, nothing for Unspecified.
    std::string ToString() const;
    // Reads that form back to the same ticks and kind. Also takes 1 to 7 fraction digits or none. A text with
    // another offset than the local one is converted to local time. nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend constexpr TimeSpan operator-(DateTime a, DateTime b) { return TimeSpan{a.ticks_ - b.ticks_}; }

private:
    struct Unchecked {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, Unchecked) : ticks_(ticks), kind_(kind) {}
    static DateTime Clamped(int64_t ticks, DateTimeKind kind);
    static DateTime OutOfRange(std::string_view operation, int64_t clampedTicks, DateTimeKind kind);
    DateTime AddScaled(double value, int64_t ticksPerUnit, std::string_view operation) const;
    DateTime AddMonthsChecked(int64_t months, std::string_view operation) const;
    static DateTime FromFields(int year, int month, int day, int hour, int minute, int second,
                               int millisecond, DateTimeKind kind);

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, Unchecked{}};
inline constexpr DateTime DateTime::MaxValue{MaxTicks, DateTimeKind::Unspecified, Unchecked{}};

}  // namespace engine
