#pragma once
#include <cstdint>

#include "engine/storage/DateTime.h"
#include "engine/storage/Json.h"

namespace Velmora::LiveOps {

// A date window that recurs every week, month or year, between two day codes, both inclusive. A window
// whose end comes before its begin wraps past the end of the period. Day codes:
//   Weekly: day of the week, Sunday 0 .. Saturday 6;
//   Monthly: day of the month - 1 (0..30);
//   Annual: (month - 1) * 31 + day of the month - 1 (0..371; every month counts 31 days).
// The date's own calendar fields are read, with no time-zone conversion: callers pass local time.
class RecurringTimeInterval {
public:
    enum class RecurrenceType : int32_t { Weekly = 0, Monthly = 1, Annual = 2 };
    enum class Month : int32_t {
        January,
        February,
        March,
        April,
        May,
        June,
        July,
        August,
        September,
        October,
        November,
        December
    };

    RecurrenceType recurrenceType = RecurrenceType::Weekly;
    int32_t beginDate = 0;
    int32_t endDate = 0;

    // False for a recurrence type outside the three.
    bool IsBetweenDates(engine::DateTime dateTime) const;

    void SetWeeklyInterval(engine::DayOfWeek beginDay, engine::DayOfWeek endDay);
    // Days of the month, 1-based.
    void SetMonthlyInterval(int beginDay, int endDay);
    // Months 1-12.
    void SetAnnualInterval(int beginMonth, int beginDay, int endMonth, int endDay);
    void SetAnnualInterval(Month beginMonth, int beginDay, Month endMonth, int endDay);

    // {"recurrenceType": "Weekly"|"Monthly"|"Annual", "beginDate": n, "endDate": n}, as designer data
    // writes it; throws std::invalid_argument for anything else.
    friend void from_json(const engine::Json& j, RecurringTimeInterval& interval);

protected:
    bool IsBetweenWeekly(engine::DateTime dateTime) const;
    bool IsBetweenMonthly(engine::DateTime dateTime) const;
    bool IsBetweenAnnual(engine::DateTime dateTime) const;

private:
    bool Contains(int32_t dayCode) const;
};

}  // namespace Velmora::LiveOps
