/*
 * Checks how a weekly, monthly or annual window decides whether a date falls inside it, how its
 * setters turn days into stored codes, and how it is read from JSON. A window is a recurrence type
 * with a begin and an end code, both inclusive, and it wraps past the end of its period when begin
 * is the larger code. Some tests set a window through a setter and then ask IsBetweenDates, others
 * write raw codes through Interval, so the mapping from day to code is pinned from both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/services/RecurringTimeInterval.h"

using engine::DateTime;
using engine::DayOfWeek;
using Velmora::LiveOps::RecurringTimeInterval;
using Type = RecurringTimeInterval::RecurrenceType;
using Month = RecurringTimeInterval::Month;

namespace {
// Writes the fields directly instead of through a setter, so a test can use a code or a type value
// that stands for no real day or period, such as end 400 or type 99.
RecurringTimeInterval Interval(Type type, int32_t begin, int32_t end) {
    RecurringTimeInterval interval;
    interval.recurrenceType = type;
    interval.beginDate = begin;
    interval.endDate = end;
    return interval;
}
}  // namespace

// A window nobody has set up is not closed: it recurs weekly and holds Sunday. Code that adds a
// window without calling a setter gets one that opens every week.
TEST(RecurringTimeInterval, AFreshIntervalIsSundaysOnly) {
    const RecurringTimeInterval interval;
    EXPECT_EQ(interval.recurrenceType, Type::Weekly);
    EXPECT_TRUE(interval.IsBetweenDates(DateTime(2026, 12, 20)));   // a Sunday
    EXPECT_FALSE(interval.IsBetweenDates(DateTime(2026, 12, 21)));  // a Monday
}

// With begin at or before end, a day is inside when its code lies between them. With begin after
// end, it is inside when its code is at least begin or at most end. Friday to Monday is 5 to 1, so
// Saturday (6) passes the first half, Sunday (0) the second, and Tuesday (2) neither.
TEST(RecurringTimeInterval, WindowsHoldTheirDaysAndWrapPastThePeriodsEnd) {
    RecurringTimeInterval fridayToMonday;
    fridayToMonday.SetWeeklyInterval(DayOfWeek::Friday, DayOfWeek::Monday);
    RecurringTimeInterval tuesdayToThursday;
    tuesdayToThursday.SetWeeklyInterval(DayOfWeek::Tuesday, DayOfWeek::Thursday);
    RecurringTimeInterval monthEnd;
    // Stored as 24 to 4, which wraps over the month's end whatever its length: 29 February is code
    // 28 and inside, while the 6th is code 5 and outside.
    monthEnd.SetMonthlyInterval(25, 5);
    RecurringTimeInterval holidays;
    holidays.SetAnnualInterval(12, 20, 1, 6);
    RecurringTimeInterval halloween;
    // Equal ends mean a single day, not a whole year: 31 October is 9 * 31 + 30 = 309, and 1
    // November is already 310.
    halloween.SetAnnualInterval(Month::October, 31, Month::October, 31);

    struct Case {
        const char* what;
        // A reference, so the windows above must outlive the table of cases.
        const RecurringTimeInterval& interval;
        // Two cases carry a late time of day, 23:59:59 and 23:00, because the last day counts to
        // its end and not just to its first midnight.
        DateTime date;
        bool inside;
    };
    // 2026-12-21 is a Monday.
    const std::vector<Case> cases = {
        {"Friday", fridayToMonday, DateTime(2026, 12, 25), true},
        {"Saturday", fridayToMonday, DateTime(2026, 12, 26), true},
        {"Sunday", fridayToMonday, DateTime(2026, 12, 27, 23, 59, 59), true},
        {"Monday", fridayToMonday, DateTime(2026, 12, 21), true},
        {"Tuesday", fridayToMonday, DateTime(2026, 12, 22), false},
        {"Thursday", fridayToMonday, DateTime(2026, 12, 24), false},
        {"Tuesday inside a plain window", tuesdayToThursday, DateTime(2026, 12, 22), true},
        {"Friday outside a plain window", tuesdayToThursday, DateTime(2026, 12, 25), false},
        {"25th", monthEnd, DateTime(2027, 1, 25), true},
        {"31st", monthEnd, DateTime(2027, 1, 31), true},
        {"29 February", monthEnd, DateTime(2028, 2, 29), true},
        {"1st", monthEnd, DateTime(2027, 3, 1), true},
        {"5th", monthEnd, DateTime(2027, 3, 5), true},
        {"6th", monthEnd, DateTime(2027, 3, 6), false},
        {"24th", monthEnd, DateTime(2027, 3, 24), false},
        {"20 December", holidays, DateTime(2026, 12, 20), true},
        {"31 December", holidays, DateTime(2026, 12, 31), true},
        {"1 January", holidays, DateTime(2027, 1, 1), true},
        {"6 January", holidays, DateTime(2027, 1, 6, 23, 0, 0), true},
        {"7 January", holidays, DateTime(2027, 1, 7), false},
        {"19 December", holidays, DateTime(2026, 12, 19), false},
        {"1 July", holidays, DateTime(2026, 7, 1), false},
        {"Halloween", halloween, DateTime(2026, 10, 31), true},
        {"the day after Halloween", halloween, DateTime(2026, 11, 1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.interval.IsBetweenDates(c.date), c.inside) << c.what;
}

TEST(RecurringTimeInterval, SettersStoreTheDayCodes) {
    RecurringTimeInterval weekly, monthly, byNumber, byMonth;
    weekly.SetWeeklyInterval(DayOfWeek::Friday, DayOfWeek::Monday);
    monthly.SetMonthlyInterval(25, 5);
    byNumber.SetAnnualInterval(12, 20, 1, 6);
    byMonth.SetAnnualInterval(Month::December, 20, Month::January, 6);
    struct Case {
        const char* what;
        const RecurringTimeInterval& interval;
        Type type;
        int32_t begin, end;
    };
    // Codes count from zero. The 25th is stored as 24, and an annual code gives each month 31
    // slots: 20 December is 11 * 31 + 19 = 360 and 6 January is 0 * 31 + 5 = 5. Changing this
    // formula would shift the meaning of window data already written with such codes.
    for (const Case& c :
         {Case{"weekly", weekly, Type::Weekly, 5, 1}, Case{"monthly", monthly, Type::Monthly, 24, 4},
          Case{"annual by number", byNumber, Type::Annual, 360, 5},
          Case{"annual by month", byMonth, Type::Annual, 360, 5}}) {
        EXPECT_EQ(c.interval.recurrenceType, c.type) << c.what;
        EXPECT_EQ(c.interval.beginDate, c.begin) << c.what;
        EXPECT_EQ(c.interval.endDate, c.end) << c.what;
    }
    // Both annual forms agree on every day of the year.
    for (int month = 1; month <= 12; ++month) {
        RecurringTimeInterval a, b;
        a.SetAnnualInterval(month, 7, month, 9);
        // Month counts from zero while the numeric form counts from one, hence the minus one. For
        // March both forms must give 2 * 31 + 6 = 68 and 70.
        b.SetAnnualInterval(static_cast<Month>(month - 1), 7, static_cast<Month>(month - 1), 9);
        EXPECT_EQ(a.beginDate, b.beginDate) << month;
        EXPECT_EQ(a.endDate, b.endDate) << month;
    }
}

// The highest annual code is 11 * 31 + 30 = 371, not 364 or 365, because short months leave unused
// slots; the lowest is 0.
TEST(RecurringTimeInterval, TheLastAndFirstDaysOfTheYearHaveTheEndCodes) {
    // A one-day window at a code holds exactly the day of that code.
    EXPECT_TRUE(Interval(Type::Annual, 371, 371).IsBetweenDates(DateTime(2026, 12, 31)));
    EXPECT_TRUE(Interval(Type::Annual, 0, 0).IsBetweenDates(DateTime(2027, 1, 1)));
    EXPECT_FALSE(Interval(Type::Annual, 0, 0).IsBetweenDates(DateTime(2027, 1, 2)));
}

TEST(RecurringTimeInterval, AnUnknownRecurrenceTypeHoldsNoDay) {
    for (const int32_t type : {-1, 3, 99}) {
        // The range 0 to 400 covers every code up to 371, so the type alone can be the reason for
        // a refusal.
        const RecurringTimeInterval everything = Interval(static_cast<Type>(type), 0, 400);
        for (int day = 1; day <= 31; ++day)
            EXPECT_FALSE(everything.IsBetweenDates(DateTime(2026, 1, day))) << type << " day " << day;
    }
}

TEST(RecurringTimeInterval, ReadsDesignerDataStrictly) {
    const auto read = engine::Json::parse(R"({"recurrenceType": "Annual", "beginDate": 360, "endDate": 5})")
                          .get<RecurringTimeInterval>();
    EXPECT_EQ(read.recurrenceType, Type::Annual);
    EXPECT_EQ(read.beginDate, 360);
    EXPECT_EQ(read.endDate, 5);
    // Refused in turn: an unknown type name, a type given as a number, a missing beginDate, a date
    // code given as text, and an array in place of an object. Each must surface as
    // std::invalid_argument, so a caller can catch that one type.
    for (const char* bad : {R"({"recurrenceType": "Daily", "beginDate": 0, "endDate": 1})",
                            R"({"recurrenceType": 2, "beginDate": 0, "endDate": 1})",
                            R"({"recurrenceType": "Weekly", "endDate": 1})",
                            R"({"recurrenceType": "Weekly", "beginDate": "1", "endDate": 1})", R"([1, 2])"})
        EXPECT_THROW(engine::Json::parse(bad).get<RecurringTimeInterval>(), std::invalid_argument) << bad;
}
