/*
 * Converts between one count of 100 ns ticks and calendar fields, text, file times, Unix seconds
 * and the system time zone. The tick count is kept within 0 to MaxTicks, and the divisions and
 * remainders below rely on it never being negative. Results that must be checked go through
 * OutOfRange, which logs, or Clamped, which does not. The Unchecked constructor skips the test, so
 * a new use of it has to prove the range first. Zone offsets are asked of the system at each
 * conversion, by UTC moment or by wall reading, and the two lookups are not interchangeable.
 */
#include "engine/storage/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;      // 1970-01-01
constexpr int64_t kFileTimeEpochTicks = 504'911'232'000'000'000;  // 1601-01-01

struct Civil {
    int year, month, day;
};

// Howard Hinnant's civil-date algorithms. They count from 0000-03-01, which is 306 days before 0001-01-01,
// so every date of our range is a non-negative count.
int64_t DaysFromCivil(int year, int month, int day) {
    const int64_t y = year - (month <= 2);
    const int64_t era = y / 400;
    const int64_t yoe = y - era * 400;
    // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31
    // for April, 61 for May, 306 for January.
    const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;
}

// The inverse of DaysFromCivil, for non-negative counts. 738945 gives z 739251, era 5 and doe
// 8766; then yoe is (8766 - 6) / 365 = 24 and doy 0, which is March 1 of 2024.
Civil CivilFromDays(int64_t days) {
    const int64_t z = days + 306;
    const int64_t era = z / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365; without that the last days of a
    // 400-year era would land in a later year.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the March-based year before, so they get their calendar year
    // back here.
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

// Rounds down where plain division rounds toward zero. A tick before 1970 is in second -1, not 0:
// FloorDiv(-1, 10) is -1. Needed for moments before the Unix epoch.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Seconds the system time zone is ahead of UTC at the given UTC moment (Unix seconds).
int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    // timegm reads the local fields as if they were UTC, so the difference from the real moment is
    // the offset, daylight saving included.
    return static_cast<int64_t>(timegm(&local)) - unixSeconds;
}

// The offset that applies to a local wall-clock reading. The first guess looks the offset up as if the
// wall time were UTC; looking again at the moment that guess gives is right except for a wall time that a
// clock change skips or repeats, where either offset is as good.
int64_t LocalOffsetAtWall(int64_t wallTicks) {
    const int64_t wall = FloorDiv(wallTicks - kUnixEpochTicks, kTicksPerSecond);
    // In a zone going from +01:00 to +02:00 at 01:00 UTC, a wall time of 01:30 that day first
    // guesses +02:00; the second look, at 23:30 UTC, finds the right +01:00.
    return LocalOffsetAtUtc(wall - LocalOffsetAtUtc(wall)) * kTicksPerSecond;
}

// The "+hh:mm" part of the text form, in whole minutes toward zero, as .NET prints it.
int OffsetMinutes(int64_t offsetTicks) {
    return static_cast<int>(offsetTicks / TimeSpan::TicksPerMinute);
}

int ClampField(std::string_view name, int value, int low, int high) {
    const int clamped = std::clamp(value, low, high);
    if (clamped != value)
        Log::Warning("DateTime: " + std::string(name) + " " + std::to_string(value) +
                     " is out of range, clamped to " + std::to_string(clamped));
    return clamped;
}

int64_t TimeTicks(int hour, int minute, int second, int millisecond) {
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * kTicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// Reads exactly `count` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
    if (pos + count > text.size()) return false;
    out = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    // OutOfRange builds its value with the Unchecked constructor, so this cannot call itself
    // again.
    if (ticks < 0 || ticks > MaxTicks)
        *this = OutOfRange("ticks " + std::to_string(ticks), ticks > 0 ? MaxTicks : 0, kind);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(FromFields(year, month, day, 0, 0, 0, 0, kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(FromFields(year, month, day, hour, minute, second, 0, kind)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(FromFields(year, month, day, hour, minute, second, millisecond, kind)) {}

// The order matters: the last valid day depends on the year and month already clamped. 2023, 2, 30
// becomes February 28, and 2023, 13, 31 becomes December 31. Each field out of range logs its own
// warning.
DateTime DateTime::FromFields(int year, int month, int day, int hour, int minute, int second, int millisecond,
                              DateTimeKind kind) {
    year = ClampField("year", year, 1, 9999);
    month = ClampField("month", month, 1, 12);
    day = ClampField("day", day, 1, DaysInMonth(year, month));
    const int64_t time =
        TimeTicks(ClampField("hour", hour, 0, 23), ClampField("minute", minute, 0, 59),
                  ClampField("second", second, 0, 59), ClampField("millisecond", millisecond, 0, 999));
    return {DaysFromCivil(year, month, day) * kTicksPerDay + time, kind, Unchecked{}};
}

// The silent counterpart of OutOfRange, for the clock and for zone conversions, where an offset
// can push a value near either end out of range.
DateTime DateTime::Clamped(int64_t ticks, DateTimeKind kind) {
    return {std::clamp<int64_t>(ticks, 0, MaxTicks), kind, Unchecked{}};
}

// Callers choose the limit, as only they know which way the operation overshot. `operation` is the
// text the warning starts with.
DateTime DateTime::OutOfRange(std::string_view operation, int64_t clampedTicks, DateTimeKind kind) {
    const DateTime clamped{clampedTicks, kind, Unchecked{}};
    Log::Warning("DateTime: " + std::string(operation) + " is out of range, clamped to " +
                 clamped.ToString());
    return clamped;
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return Clamped(kUnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}
DateTime DateTime::Today() {
    return Now().Date();
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
    // Compares before adding, so a huge file time cannot overflow the sum. A negative one becomes
    // 1601-01-01, the start of file time, rather than year 1.
    if (fileTime < 0 || fileTime > MaxTicks - kFileTimeEpochTicks)
        return OutOfRange("file time " + std::to_string(fileTime),
                          fileTime > 0 ? MaxTicks : kFileTimeEpochTicks, DateTimeKind::Utc);
    return {kFileTimeEpochTicks + fileTime, DateTimeKind::Utc, Unchecked{}};
}

DateTime DateTime::FromFileTime(int64_t fileTime) {
    return FromFileTimeUtc(fileTime).ToLocalTime();
}

// Being an addition to the epoch, it takes AddScaled's rounding and limits; NaN therefore gives
// 1970-01-01.
DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime{kUnixEpochTicks, DateTimeKind::Utc, Unchecked{}}.AddScaled(seconds, kTicksPerSecond,
                                                                               "FromUnixSeconds");
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the index below within 0 to 11. The year is not checked.
    month = ClampField("month", month, 1, 12);
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DateTime::Year() const {
    return CivilFromDays(ticks_ / kTicksPerDay).year;
}
int DateTime::Month() const {
    return CivilFromDays(ticks_ / kTicksPerDay).month;
}
int DateTime::Day() const {
    return CivilFromDays(ticks_ / kTicksPerDay).day;
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

// The return type needs its namespace, because inside the class DayOfWeek names this method.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7);
}

// Counts from January 1 of the same year, starting at 1: 2024-03-01 is day 738945 and January 1 is
// 738885, so the result is 61.
int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / kTicksPerDay;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return {ticks_ - ticks_ % kTicksPerDay, kind_, Unchecked{}};
}

double DateTime::TimeOfDay() const {
    return TimeSpan{ticks_ % kTicksPerDay}.TotalSeconds();
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Here the ticks are a wall reading, so the offset must be looked up by wall time; ToLocalTime
    // starts from UTC and needs only the direct lookup.
    return Clamped(ticks_ - LocalOffsetAtWall(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t utcSeconds = FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerSecond);
    return Clamped(ticks_ + LocalOffsetAtUtc(utcSeconds) * kTicksPerSecond, DateTimeKind::Local);
}

int64_t DateTime::ToFileTimeUtc() const {
    const int64_t utc = kind_ == DateTimeKind::Local ? ToUniversalTime().ticks_ : ticks_;
    if (utc < kFileTimeEpochTicks) {
        Log::Warning("DateTime: " + ToString() + " is before 1601, file time clamped to 0");
        return 0;
    }
    return utc - kFileTimeEpochTicks;
}

// Converting first is what makes Unspecified count as local. The result is Utc, so ToFileTimeUtc
// does not shift it a second time.
int64_t DateTime::ToFileTime() const {
    return ToUniversalTime().ToFileTimeUtc();
}

double DateTime::ToUnixSeconds() const {
    return TimeSpan{ToUniversalTime().ticks_ - kUnixEpochTicks}.TotalSeconds();
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t sum = 0;
    // The builtin catches a sum that does not fit 64 bits, which would be undefined behaviour in
    // plain signed addition. The sign of `ticks` tells which end was passed.
    if (__builtin_add_overflow(ticks_, ticks, &sum) || sum < 0 || sum > MaxTicks)
        return OutOfRange("AddTicks(" + std::to_string(ticks) + ")", ticks > 0 ? MaxTicks : 0, kind_);
    return {sum, kind_, Unchecked{}};
}

DateTime DateTime::AddScaled(double value, int64_t ticksPerUnit, std::string_view operation) const {
    // Rounds to whole ticks, halves away from zero: 1.5 seconds are 15,000,000 ticks. Past 2^53
    // ticks, about 28 years, a double can no longer hold every single tick, so use AddTicks where
    // exactness matters.
    const double delta = std::round(value * static_cast<double>(ticksPerUnit));
    const auto call = [&] { return std::string(operation) + "(" + std::to_string(value) + ")"; };
    // Must come before the range tests: comparisons with NaN are false, so it would pass them and
    // reach the integer conversion. Infinity is caught by the next test.
    if (std::isnan(delta)) {
        Log::Warning("DateTime: " + call() + " is not a number, value kept");
        return *this;
    }
    // Beyond MaxTicks either way is out of range from any start, and keeps the conversion below defined.
    const int64_t limit = delta > 0 ? MaxTicks : 0;
    if (std::fabs(delta) > static_cast<double>(MaxTicks)) return OutOfRange(call(), limit, kind_);
    // Cannot overflow: both parts are at most about 3.2e18 in size, and int64_t holds about
    // 9.2e18.
    const int64_t sum = ticks_ + static_cast<int64_t>(delta);
    if (sum < 0 || sum > MaxTicks) return OutOfRange(call(), limit, kind_);
    return {sum, kind_, Unchecked{}};
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddScaled(seconds, kTicksPerSecond, "AddSeconds");
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddScaled(minutes, TimeSpan::TicksPerMinute, "AddMinutes");
}
DateTime DateTime::AddHours(double hours) const {
    return AddScaled(hours, TimeSpan::TicksPerHour, "AddHours");
}
DateTime DateTime::AddDays(double days) const {
    return AddScaled(days, kTicksPerDay, "AddDays");
}

DateTime DateTime::AddMonthsChecked(int64_t months, std::string_view operation) const {
    const Civil date = CivilFromDays(ticks_ / kTicksPerDay);
    // Months counted from year 0, so valid values run from 12 (January of year 1) to 119999.
    // 2024-01-31 plus 1 month is 24289: year 2024, remainder 1, February, and the day drops to 29.
    // The 64-bit sum also leaves room for AddYears' product.
    const int64_t index = int64_t{date.year} * 12 + (date.month - 1) + months;
    if (index < 12 || index >= 10000 * 12) return OutOfRange(operation, months > 0 ? MaxTicks : 0, kind_);
    const int year = static_cast<int>(index / 12);
    const int month = static_cast<int>(index % 12) + 1;
    const int day = std::min(date.day, DaysInMonth(year, month));
    return {DaysFromCivil(year, month, day) * kTicksPerDay + ticks_ % kTicksPerDay, kind_, Unchecked{}};
}

DateTime DateTime::AddMonths(int months) const {
    return AddMonthsChecked(months, "AddMonths(" + std::to_string(months) + ")");
}

DateTime DateTime::AddYears(int years) const {
    return AddMonthsChecked(int64_t{years} * 12, "AddYears(" + std::to_string(years) + ")");
}

std::string DateTime::ToString() const {
    const Civil date = CivilFromDays(ticks_ / kTicksPerDay);
    char text[96];
    int length =
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", date.year, date.month,
                      date.day, Hour(), Minute(), Second(), static_cast<long long>(ticks_ % kTicksPerSecond));
    if (kind_ == DateTimeKind::Utc) {
        std::snprintf(text + length, sizeof text - length, "Z");
    } else if (kind_ == DateTimeKind::Local) {
        const int minutes = OffsetMinutes(LocalOffsetAtWall(ticks_));
        // The sign is printed apart from the hours, as an offset of -30 minutes has zero hours and
        // would lose it: it prints as -00:30.
        std::snprintf(text + length, sizeof text - length, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                      std::abs(minutes) / 60, std::abs(minutes) % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    int year, month, day, hour, minute, second;
    // The order of tests matters: each ReadDigits proves the text reaches the position that the
    // following substr starts at, and substr throws when it starts past the end.
    if (!ReadDigits(text, 0, 4, year) || text.substr(4, 1) != "-" || !ReadDigits(text, 5, 2, month) ||
        text.substr(7, 1) != "-" || !ReadDigits(text, 8, 2, day) || text.substr(10, 1) != "T" ||
        !ReadDigits(text, 11, 2, hour) || text.substr(13, 1) != ":" || !ReadDigits(text, 14, 2, minute) ||
        text.substr(16, 1) != ":" || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    // The month is tested before DaysInMonth sees it, which would otherwise clamp it and log a
    // warning for what is merely a refused text.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;

    size_t pos = 19;
    int64_t fraction = 0;
    if (pos < text.size() && text[pos] == '.') {
        const size_t first = ++pos;
        // Each digit is worth a tenth of the one before, so short fractions need no padding: ".5"
        // adds 5 * 1,000,000 ticks. The seventh digit is worth one tick.
        for (int64_t scale = kTicksPerSecond; pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
             ++pos) {
            if (scale == 1) return std::nullopt;  // more than 7 digits
            scale /= 10;
            fraction += (text[pos] - '0') * scale;
        }
        // A dot with no digit after it is refused.
        if (pos == first) return std::nullopt;
    }
    const int64_t wall =
        DaysFromCivil(year, month, day) * kTicksPerDay + TimeTicks(hour, minute, second, 0) + fraction;

    const std::string_view zone = text.substr(pos);
    if (zone.empty()) return DateTime{wall, DateTimeKind::Unspecified, Unchecked{}};
    if (zone == "Z") return DateTime{wall, DateTimeKind::Utc, Unchecked{}};
    int offsetHours, offsetMinutes;
    // The size is tested first, so the fixed positions after it exist. Offsets up to 14:00 either
    // way pass.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !ReadDigits(zone, 1, 2, offsetHours) ||
        zone[3] != ':' || !ReadDigits(zone, 4, 2, offsetMinutes) || offsetMinutes > 59 ||
        offsetHours * 60 + offsetMinutes > 14 * 60)
        return std::nullopt;
    const int offset = (zone[0] == '-' ? -1 : 1) * (offsetHours * 60 + offsetMinutes);
    // The offset this zone has at that wall time: the text came from here and means exactly that reading.
    if (offset == OffsetMinutes(LocalOffsetAtWall(wall)))
        return DateTime{wall, DateTimeKind::Local, Unchecked{}};
    // In a zone at +01:00, 12:00 with +03:00 becomes 09:00 UTC and then 10:00 Local. A moment
    // outside the range is refused, not clamped, since the text names no valid time.
    const int64_t utc = wall - offset * TimeSpan::TicksPerMinute;
    if (utc < 0 || utc > MaxTicks) return std::nullopt;
    return DateTime{utc, DateTimeKind::Utc, Unchecked{}}.ToLocalTime();
}

}  // namespace engine
