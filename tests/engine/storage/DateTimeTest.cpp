/*
 * Tests DateTime, a count of 100 ns ticks from 0001-01-01 together with a kind: Utc, Local or
 * Unspecified. Comparison looks at the ticks alone, so tests that care about the kind check it
 * separately. Tests that expect certain local times first set the zone to New York, five hours
 * behind UTC in winter and four in summer, so that results do not depend on the machine. Values
 * outside years 1 to 9999 are clamped with a warning instead of failing, and LogCapture is used to
 * check that the warning comes, or that valid values give none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "ScopedTimeZone.h"
#include "engine/core/Log.h"
#include "engine/storage/DateTime.h"

namespace engine {
using test::ScopedTimeZone;

// Readable failure messages; static so that it cannot clash with another test file's printer.
static void PrintTo(const DateTime& value, std::ostream* out) {
    *out << value.ToString();
}

namespace {

struct Ymd {
    int year, month, day;
};

// EXPECT does not stop at the first mismatch, so a wrong date reports each wrong field. In the
// table tests the caller's SCOPED_TRACE names the row.
void ExpectDate(const DateTime& date, Ymd expected) {
    EXPECT_EQ(date.Year(), expected.year);
    EXPECT_EQ(date.Month(), expected.month);
    EXPECT_EQ(date.Day(), expected.day);
}

struct KnownDate {
    Ymd date;
    DayOfWeek dayOfWeek;
    int dayOfYear;
    int64_t ticks;  // as .NET (and Python's proleptic calendar) count them
};

TEST(DateTimeTest, CalendarFieldsOfKnownDates) {
    // The rows sit around leap days and century years. Day 60 is 29 February in 1600 and 2024 but
    // 1 March in 1900 and 2023, so a wrong leap rule shows up in dayOfYear.
    const KnownDate cases[] = {
        {{1, 1, 1}, DayOfWeek::Monday, 1, 0},
        {{1600, 2, 29}, DayOfWeek::Tuesday, 60, 504645984000000000},
        {{1601, 1, 1}, DayOfWeek::Monday, 1, 504911232000000000},
        {{1900, 3, 1}, DayOfWeek::Thursday, 60, 599317056000000000},
        {{1970, 1, 1}, DayOfWeek::Thursday, 1, 621355968000000000},
        {{2000, 1, 1}, DayOfWeek::Saturday, 1, 630822816000000000},
        {{2000, 12, 31}, DayOfWeek::Sunday, 366, 631138176000000000},
        {{2023, 3, 1}, DayOfWeek::Wednesday, 60, 638132256000000000},
        {{2024, 2, 29}, DayOfWeek::Thursday, 60, 638447616000000000},
        {{2026, 12, 23}, DayOfWeek::Wednesday, 357, 639335808000000000},
        {{9999, 12, 31}, DayOfWeek::Friday, 365, 3155378112000000000},
    };
    for (const KnownDate& c : cases) {
        SCOPED_TRACE(std::to_string(c.date.year) + "-" + std::to_string(c.date.month) + "-" +
                     std::to_string(c.date.day));
        // Both directions are compared with the listed ticks, so that two errors cancelling each
        // other in a round trip cannot hide. For 1970 this is 719162 days * 864000000000 ticks =
        // 621355968000000000.
        EXPECT_EQ(DateTime(c.date.year, c.date.month, c.date.day).Ticks(), c.ticks);
        const DateTime fromTicks(c.ticks);
        ExpectDate(fromTicks, c.date);
        EXPECT_EQ(fromTicks.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(fromTicks.DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTimeTest, TimeOfDayFields) {
    // The constructor stops at milliseconds, so the last four digits are added as ticks: 123 ms
    // and 4567 ticks make 0.1234567 s.
    const DateTime moment = DateTime(2026, 12, 23, 9, 33, 41, 123, DateTimeKind::Utc).AddTicks(4567);
    EXPECT_EQ(moment.Hour(), 9);
    EXPECT_EQ(moment.Minute(), 33);
    EXPECT_EQ(moment.Second(), 41);
    EXPECT_EQ(moment.Millisecond(), 123);
    // TimeOfDay is in seconds since midnight, here 32400 + 1980 + 41.1234567 = 34421.1234567.
    EXPECT_DOUBLE_EQ(moment.TimeOfDay(), 9 * 3600 + 33 * 60 + 41.1234567);
    EXPECT_EQ(moment.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(moment.Date(), DateTime(2026, 12, 23));
    // The comparison above ignores the kind, so only this line shows that cutting off the time
    // keeps it.
    EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(moment.Date().TimeOfDay(), 0.0);
}

TEST(DateTimeTest, MinAndMaxValue) {
    EXPECT_EQ(DateTime::MinValue.Ticks(), 0);
    EXPECT_EQ(DateTime(), DateTime::MinValue);
    // The last valid moment is one tick before year 10000, hence seven nines in the fraction.
    EXPECT_EQ(DateTime::MaxValue.ToString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::MaxValue.Millisecond(), 999);
    // Goes back over almost the whole range in one step and has to land exactly on tick 1, without
    // clamping.
    EXPECT_EQ(DateTime::MaxValue.AddTicks(1 - DateTime::MaxValue.Ticks()).Ticks(), 1);
}

// A century year is a leap year only when 400 divides it, which is why 1600 and 2000 differ from
// 1900.
TEST(DateTimeTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateTime::IsLeapYear(2024));
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_TRUE(DateTime::IsLeapYear(1600));
    EXPECT_FALSE(DateTime::IsLeapYear(2023));
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 1), 31);
    EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
}

struct MonthCase {
    Ymd start;
    int months;
    Ymd expected;
};

TEST(DateTimeTest, AddMonthsClampsToTheEndOfTheMonth) {
    // The day is kept if the target month has it and otherwise becomes that month's last day: 31
    // January plus 1 month is 28 February 2023 but 29 February 2024. The -13 row goes back over
    // two year ends, and the last row spans the range with 12 * 9999 - 1 = 119987 months.
    const MonthCase cases[] = {
        {{2023, 1, 31}, 1, {2023, 2, 28}},         {{2024, 1, 31}, 1, {2024, 2, 29}},
        {{2023, 3, 31}, -1, {2023, 2, 28}},        {{2024, 3, 31}, -1, {2024, 2, 29}},
        {{2024, 1, 31}, 3, {2024, 4, 30}},         {{2023, 12, 15}, 1, {2024, 1, 15}},
        {{2024, 1, 15}, -13, {2022, 12, 15}},      {{2024, 5, 31}, 0, {2024, 5, 31}},
        {{1, 1, 1}, 12 * 9999 - 1, {9999, 12, 1}},
    };
    for (const MonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.year) + "-" + std::to_string(c.start.month) + "-" +
                     std::to_string(c.start.day) + " + " + std::to_string(c.months));
        const DateTime result =
            DateTime(c.start.year, c.start.month, c.start.day, 13, 14, 15, DateTimeKind::Local)
                .AddMonths(c.months);
        ExpectDate(result, c.expected);
        // Clamping the day must not touch the time, 13:14:15 or 47655 s, nor the kind checked
        // below.
        EXPECT_EQ(result.TimeOfDay(), 13 * 3600 + 14 * 60 + 15);
        EXPECT_EQ(result.Kind(), DateTimeKind::Local);
    }
}

TEST(DateTimeTest, AddYearsMovesLeapDays) {
    ExpectDate(DateTime(2024, 2, 29).AddYears(1), {2025, 2, 28});
    ExpectDate(DateTime(2024, 2, 29).AddYears(4), {2028, 2, 29});
    ExpectDate(DateTime(2024, 2, 29).AddYears(-100), {1924, 2, 29});
    // 124 years back is 1900, which has no 29 February, so the day drops to 28; 100 years back is
    // 1924, a leap year, and the day stays.
    ExpectDate(DateTime(2024, 2, 29).AddYears(-124), {1900, 2, 28});
}

struct DayCase {
    Ymd start;
    int days;
    Ymd expected;
};

TEST(DateTimeTest, AddDaysAcrossMonthsAndYears) {
    // The 366-day rows each cross a leap day, so they land on the same date one year away. 3652058
    // days lead from the first day of the range to the last.
    const DayCase cases[] = {
        {{2023, 12, 31}, 1, {2024, 1, 1}},  {{2024, 1, 1}, -1, {2023, 12, 31}},
        {{2024, 2, 28}, 1, {2024, 2, 29}},  {{2023, 2, 28}, 1, {2023, 3, 1}},
        {{2000, 1, 1}, 366, {2001, 1, 1}},  {{1970, 1, 1}, 19782, {2024, 2, 29}},
        {{2024, 3, 1}, -366, {2023, 3, 1}}, {{1, 1, 1}, 3652058, {9999, 12, 31}},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start.year) + "-" + std::to_string(c.start.month) + "-" +
                     std::to_string(c.start.day) + " + " + std::to_string(c.days));
        ExpectDate(DateTime(c.start.year, c.start.month, c.start.day).AddDays(c.days), c.expected);
    }
}

TEST(DateTimeTest, FractionalAddsRoundToTheNearestTick) {
    const DateTime start(2024, 6, 1);
    EXPECT_EQ(start.AddDays(0.5), DateTime(2024, 6, 1, 12, 0, 0));
    EXPECT_EQ(start.AddHours(36), DateTime(2024, 6, 2, 12, 0, 0));
    EXPECT_EQ(start.AddMinutes(-90), DateTime(2024, 5, 31, 22, 30, 0));
    EXPECT_EQ(start.AddSeconds(1.5), DateTime(2024, 6, 1, 0, 0, 1, 500));
    // One tick is 1e-7 s. The 0.4 ticks of the next check round down to none and leave the date
    // unchanged.
    EXPECT_EQ(start.AddSeconds(1e-7).Ticks() - start.Ticks(), 1);
    EXPECT_EQ(start.AddSeconds(0.4e-7), start);
}

TEST(DateTimeTest, DifferencesAndComparisonsUseTicksOnly) {
    const DateTime a(2024, 2, 28, 12, 0, 0, DateTimeKind::Utc);
    const DateTime b(2024, 3, 1, 0, 0, 0, DateTimeKind::Local);
    // 2024 has a 29 February, so from noon on the 28th to midnight on 1 March it is half a day
    // plus a whole one. The kinds differ on purpose: no zone conversion takes part.
    EXPECT_DOUBLE_EQ((b - a).TotalDays(), 1.5);
    EXPECT_DOUBLE_EQ((a - b).TotalSeconds(), -1.5 * 86400);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    // Equal ticks are equal values even when one is Local and the other Utc.
    EXPECT_EQ(DateTime(a.Ticks(), DateTimeKind::Local), a);
    EXPECT_NE(a.AddTicks(1), a);
}

TEST(DateTimeTest, ToStringUsesTheRoundTripForm) {
    const ScopedTimeZone zone("America/New_York");
    const DateTime utc = DateTime(2026, 12, 23, 9, 33, 41, 123, DateTimeKind::Utc).AddTicks(4567);
    // The suffix shows the kind: Z for Utc, nothing for Unspecified and the zone's offset for
    // Local. The same ticks print the same digits in all three, so ToString does not shift the
    // time.
    EXPECT_EQ(utc.ToString(), "2026-12-23T09:33:41.1234567Z");
    EXPECT_EQ(DateTime(utc.Ticks()).ToString(), "2026-12-23T09:33:41.1234567");
    EXPECT_EQ(DateTime(utc.Ticks(), DateTimeKind::Local).ToString(), "2026-12-23T09:33:41.1234567-05:00");
    // The offset is the one valid on the printed date, -04:00 in July against -05:00 in December.
    EXPECT_EQ(DateTime(2026, 7, 4, 0, 0, 0, DateTimeKind::Local).ToString(),
              "2026-07-04T00:00:00.0000000-04:00");
    // The year is padded to four digits, and the fraction has seven digits even when it is zero.
    EXPECT_EQ(DateTime(33, 5, 6).ToString(), "0033-05-06T00:00:00.0000000");
}

TEST(DateTimeTest, ParseReadsBackEveryKindExactly) {
    const ScopedTimeZone zone("America/New_York");
    // The values include both ends of the range and fractions that use all seven digits. At
    // MaxTicks a Local time in New York lies five hours past the range when seen in UTC, and it
    // still has to come back exactly.
    const int64_t ticks[] = {0, 1, 638447616001234567, 639335808000000000 + 3 * 3600 * 10000000LL + 9999999,
                             DateTime::MaxTicks};
    for (const DateTimeKind kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        for (const int64_t t : ticks) {
            const DateTime original(t, kind);
            const std::string text = original.ToString();
            const std::optional<DateTime> parsed = DateTime::Parse(text);
            ASSERT_TRUE(parsed.has_value()) << text;
            EXPECT_EQ(parsed->Ticks(), t) << text;
            // Checked apart from the ticks, since a lost suffix would change only the kind.
            EXPECT_EQ(parsed->Kind(), kind) << text;
        }
    }
}

TEST(DateTimeTest, ParseTakesShortFractionsAndForeignOffsets) {
    const ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00Z"), DateTime(2024, 7, 1, 12, 0, 0));
    // The digits are a decimal fraction, so a lone 5 means half a second, not 5 ms or 5 ticks.
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00.5")->Millisecond(), 500);
    EXPECT_EQ(DateTime::Parse("2024-07-01T12:00:00.0000001Z")->Ticks(),
              DateTime(2024, 7, 1, 12, 0, 0).Ticks() + 1);
    // 12:00 at +02:00 is 10:00 UTC, 06:00 in New York in summer.
    const std::optional<DateTime> foreign = DateTime::Parse("2024-07-01T12:00:00.0000000+02:00");
    ASSERT_TRUE(foreign.has_value());
    // The foreign offset itself is not kept: the moment is converted to the current zone and
    // marked Local.
    EXPECT_EQ(foreign->Kind(), DateTimeKind::Local);
    EXPECT_EQ(*foreign, DateTime(2024, 7, 1, 6, 0, 0));
}

TEST(DateTimeTest, ParseRefusesMalformedText) {
    // Parsing refuses what the constructor would clamp, such as 29 February 2023 or hour 24. A
    // fraction needs one to seven digits, an offset two-digit hours and minutes in range, Z has to
    // be upper case, and nothing may follow the end, not even a space.
    for (const char* text : {"",
                             "2024",
                             "2024-07-01",
                             "2024-07-01 12:00:00",
                             "2024-7-01T12:00:00",
                             "2024-13-01T00:00:00",
                             "2023-02-29T00:00:00",
                             "0000-01-01T00:00:00",
                             "2024-01-01T24:00:00",
                             "2024-01-01T23:60:00",
                             "2024-01-01T23:59:60",
                             "2024-01-01T00:00:00.",
                             "2024-01-01T00:00:00.12345678",
                             "2024-01-01T00:00:00z",
                             "2024-01-01T00:00:00+1:00",
                             "2024-01-01T00:00:00+15:00",
                             "2024-01-01T00:00:00+01:60",
                             "2024-01-01T00:00:00Z ",
                             "2024-01-01T00:00:00.5Zjunk",
                             "2024-01-01T0a:00:00"})
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

struct ZoneCase {
    DateTime utc;
    DateTime local;  // the wall time in New York
};

TEST(DateTimeTest, LocalAndUtcConvertBothWays) {
    const ScopedTimeZone zone("America/New_York");
    using K = DateTimeKind;
    // In spring the wall clock jumps from 01:59:59 to 03:00:00 within one second of UTC. In autumn
    // the rows stay outside the hour from 1:00 to 2:00, which occurs twice that night and so has
    // no single UTC time to convert back to.
    const ZoneCase cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, K::Utc), DateTime(2024, 1, 15, 7, 0, 0, K::Local)},
        {DateTime(2024, 7, 1, 12, 0, 0, K::Utc), DateTime(2024, 7, 1, 8, 0, 0, K::Local)},
        {DateTime(2024, 1, 1, 2, 30, 0, K::Utc), DateTime(2023, 12, 31, 21, 30, 0, K::Local)},
        // Either side of the spring and autumn clock changes.
        {DateTime(2024, 3, 10, 6, 59, 59, K::Utc), DateTime(2024, 3, 10, 1, 59, 59, K::Local)},
        {DateTime(2024, 3, 10, 7, 0, 0, K::Utc), DateTime(2024, 3, 10, 3, 0, 0, K::Local)},
        {DateTime(2024, 11, 3, 4, 30, 0, K::Utc), DateTime(2024, 11, 3, 0, 30, 0, K::Local)},
        {DateTime(2024, 11, 3, 7, 0, 0, K::Utc), DateTime(2024, 11, 3, 2, 0, 0, K::Local)},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.utc.ToString());
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), K::Local);
        EXPECT_EQ(local.Ticks(), c.local.Ticks()) << local.ToString();
        // Starts from the table's local time and not from the result above, so an error in one
        // direction does not spill into the other.
        const DateTime back = c.local.ToUniversalTime();
        EXPECT_EQ(back.Kind(), K::Utc);
        EXPECT_EQ(back.Ticks(), c.utc.Ticks()) << back.ToString();
        // A value that already has the wanted kind comes back with its ticks unchanged.
        EXPECT_EQ(c.utc.ToUniversalTime().Ticks(), c.utc.Ticks());
        EXPECT_EQ(c.local.ToLocalTime().Ticks(), c.local.Ticks());
    }
}

TEST(DateTimeTest, UnspecifiedIsUtcForToLocalAndLocalForToUniversal) {
    const ScopedTimeZone zone("America/New_York");
    const DateTime noon(2024, 7, 1, 12, 0, 0);
    // The same noon gives two answers: read as UTC it is 08:00 in New York, read as New York time
    // it is 16:00 UTC.
    EXPECT_EQ(noon.ToLocalTime().Ticks(), DateTime(2024, 7, 1, 8, 0, 0).Ticks());
    EXPECT_EQ(noon.ToUniversalTime().Ticks(), DateTime(2024, 7, 1, 16, 0, 0).Ticks());
}

TEST(DateTimeTest, ClockReadingsCarryTheirKind) {
    const ScopedTimeZone zone("America/New_York");
    // The clock moves on during the test, so only properties that hold at any moment are checked:
    // the kinds, and midnight for Today.
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Today().TimeOfDay(), 0.0);
}

TEST(DateTimeTest, FileTimesRoundTrip) {
    const ScopedTimeZone zone("America/New_York");
    // File times use the same 100 ns tick but count from 1601-01-01, so zero is that date and not
    // MinValue.
    EXPECT_EQ(DateTime::FromFileTimeUtc(0), DateTime(1601, 1, 1));
    EXPECT_EQ(DateTime::FromFileTimeUtc(0).Kind(), DateTimeKind::Utc);
    // The well-known file time of 2000-01-01 00:00 UTC.
    EXPECT_EQ(DateTime(2000, 1, 1, DateTimeKind::Utc).ToFileTimeUtc(), 125911584000000000);
    // The last value is MaxTicks less the ticks of 1601-01-01, the largest file time that still
    // fits a DateTime.
    for (const int64_t fileTime : {int64_t{0}, int64_t{1}, int64_t{125911584000000000},
                                   int64_t{133530000001234567}, DateTime::MaxTicks - 504911232000000000}) {
        SCOPED_TRACE(fileTime);
        EXPECT_EQ(DateTime::FromFileTimeUtc(fileTime).ToFileTimeUtc(), fileTime);
        const DateTime local = DateTime::FromFileTime(fileTime);
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local, DateTime::FromFileTimeUtc(fileTime).ToLocalTime());
    }
    // Away from the ends of the range, where local times clamp.
    for (const int64_t fileTime : {int64_t{125911584000000000}, int64_t{133530000001234567}})
        EXPECT_EQ(DateTime::FromFileTime(fileTime).ToFileTime(), fileTime);
    // Unspecified: UTC for ToFileTimeUtc, local for ToFileTime.
    const DateTime unspecified(2000, 1, 1);
    EXPECT_EQ(unspecified.ToFileTimeUtc(), 125911584000000000);
    // Midnight in New York on 1 January is 05:00 UTC, so reading the value as local gives a file
    // time five hours later.
    EXPECT_EQ(unspecified.ToFileTime(), 125911584000000000 + 5 * 3600 * 10000000LL);
}

TEST(DateTimeTest, UnixSeconds) {
    const ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    // A quarter is exact in binary, so the fraction becomes exactly 250 ms.
    EXPECT_EQ(DateTime::FromUnixSeconds(1709164800.25), DateTime(2024, 2, 29, 0, 0, 0, 250));
    EXPECT_EQ(DateTime(2024, 2, 29, DateTimeKind::Utc).ToUnixSeconds(), 1709164800.0);
    // 19:00 in New York in February is midnight UTC of the 29th, so this is the same moment as in
    // the line above.
    EXPECT_EQ(DateTime(2024, 2, 28, 19, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 1709164800.0);
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, DateTimeKind::Utc).ToUnixSeconds(), -1.0);
}

TEST(DateTimeTest, OutOfRangeResultsClampWithAWarning) {
    // Each row runs inside its own log capture, hence a function per row.
    struct Row {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing. The call is put
        // off until the row's capture exists; a value built directly in the table would log its
        // warning too early.
        DateTime (*make)();
        DateTime expected;
    };
    // Arithmetic that leaves the range stops at the nearer end, even where a plain 64-bit sum
    // would overflow, as with INT64_MAX. NaN adds nothing. Constructor fields are clamped one by
    // one and the others kept: month 13 becomes 12 with day 5 unchanged, and hour 24 becomes
    // 23:00, not the next day.
    const Row rows[] = {
        {"MaxValue + 1 tick", [] { return DateTime::MaxValue.AddTicks(1); }, DateTime::MaxValue},
        {"MinValue - 1 tick", [] { return DateTime::MinValue.AddTicks(-1); }, DateTime::MinValue},
        {"AddTicks overflow", [] { return DateTime::MaxValue.AddTicks(INT64_MAX); }, DateTime::MaxValue},
        {"AddYears past 9999", [] { return DateTime(9999, 6, 1).AddYears(1); }, DateTime::MaxValue},
        {"AddMonths before year 1", [] { return DateTime(1, 1, 31).AddMonths(-1); }, DateTime::MinValue},
        {"AddYears huge", [] { return DateTime(2024, 1, 1).AddYears(INT32_MIN); }, DateTime::MinValue},
        {"AddDays huge", [] { return DateTime(2024, 1, 1).AddDays(1e9); }, DateTime::MaxValue},
        {"AddSeconds -1e300", [] { return DateTime(2024, 1, 1).AddSeconds(-1e300); }, DateTime::MinValue},
        {"AddHours infinity",
         [] { return DateTime(2024, 1, 1).AddHours(std::numeric_limits<double>::infinity()); },
         DateTime::MaxValue},
        {"AddDays NaN", [] { return DateTime(2024, 1, 1).AddDays(std::nan("")); }, DateTime(2024, 1, 1)},
        {"negative ticks", [] { return DateTime(int64_t{-5}); }, DateTime::MinValue},
        {"ticks past MaxValue", [] { return DateTime(DateTime::MaxTicks + 1); }, DateTime::MaxValue},
        {"file time -1", [] { return DateTime::FromFileTimeUtc(-1); }, DateTime(1601, 1, 1)},
        {"Feb 30", [] { return DateTime(2023, 2, 30); }, DateTime(2023, 2, 28)},
        {"month 13", [] { return DateTime(2024, 13, 5); }, DateTime(2024, 12, 5)},
        {"year 0", [] { return DateTime(0, 1, 1); }, DateTime::MinValue},
        {"hour 24", [] { return DateTime(2024, 1, 1, 24, 0, 0); }, DateTime(2024, 1, 1, 23, 0, 0)},
        {"millisecond 1000", [] { return DateTime(2024, 1, 1, 0, 0, 0, 1000); },
         DateTime(2024, 1, 1, 0, 0, 0, 999)},
    };
    for (const Row& row : rows) {
        // A new capture for each row keeps an earlier row's warning from satisfying this row's
        // check.
        LogCapture capture;
        const DateTime result = row.make();
        EXPECT_EQ(result.Ticks(), row.expected.Ticks()) << row.what;
        EXPECT_TRUE(capture.Contains(LogLevel::Warning, "DateTime")) << row.what;
    }
    LogCapture capture;
    // Dates before 1601 have no file time and give 0, with a warning that names the year.
    EXPECT_EQ(DateTime(1500, 1, 1, DateTimeKind::Utc).ToFileTimeUtc(), 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "1601"));
}

TEST(DateTimeTest, ValidValuesLogNothing) {
    LogCapture capture;
    // Stays inside the range throughout: 119987 months back from December 9999 is January of year
    // 1, where day 31 still exists, then come a year and 1.5 days, ending on 2 February of year 2.
    DateTime(9999, 12, 31, 23, 59, 59, 999).AddMonths(-119987).AddYears(1).AddDays(1.5).ToString();
    // Depending on the zone, these two conversions can pass the ends of the range. Unlike
    // arithmetic, they have to do so without a log line.
    DateTime::MinValue.ToLocalTime();
    DateTime::MaxValue.ToUniversalTime();
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace engine
