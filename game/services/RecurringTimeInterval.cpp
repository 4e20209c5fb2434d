/*
 * Tests whether a date falls in a span that recurs weekly, monthly or annually. The date is
 * reduced to one day index, which Contains compares with beginDate and endDate, both inclusive.
 * The setters must number days exactly as the IsBetween methods do, or the spans shift.
 */
#include "game/services/RecurringTimeInterval.h"

#include <stdexcept>
#include <string>

#include "game/services/RecordField.h"

namespace Velmora::LiveOps {
namespace {
// The position of a name here is cast to RecurrenceType in from_json, so the order must follow the
// enum's values.
constexpr const char* kTypeNames[] = {"Weekly", "Monthly", "Annual"};
}

// An end before the begin means the span wraps round: with begin 5 and end 1, a week's indices 5,
// 6, 0 and 1 are inside.
bool RecurringTimeInterval::Contains(int32_t d) const {
    if (endDate >= beginDate) return beginDate <= d && d <= endDate;
    return d >= beginDate || d <= endDate;
}

bool RecurringTimeInterval::IsBetweenDates(engine::DateTime dateTime) const {
    switch (recurrenceType) {
        case RecurrenceType::Weekly:
            return IsBetweenWeekly(dateTime);
        case RecurrenceType::Monthly:
            return IsBetweenMonthly(dateTime);
        case RecurrenceType::Annual:
            return IsBetweenAnnual(dateTime);
    }
    return false;
}

bool RecurringTimeInterval::IsBetweenWeekly(engine::DateTime dateTime) const {
    return Contains(static_cast<int32_t>(dateTime.DayOfWeek()));
}

bool RecurringTimeInterval::IsBetweenMonthly(engine::DateTime dateTime) const {
    return Contains(dateTime.Day() - 1);
}

bool RecurringTimeInterval::IsBetweenAnnual(engine::DateTime dateTime) const {
    // Each month gets 31 slots whatever its length, so an index does not depend on leap years: 1
    // March is 2 * 31 + 1 - 1 = 62.
    return Contains((dateTime.Month() - 1) * 31 + dateTime.Day() - 1);
}

void RecurringTimeInterval::SetWeeklyInterval(engine::DayOfWeek beginDay, engine::DayOfWeek endDay) {
    recurrenceType = RecurrenceType::Weekly;
    beginDate = static_cast<int32_t>(beginDay);
    endDate = static_cast<int32_t>(endDay);
}

void RecurringTimeInterval::SetMonthlyInterval(int beginDay, int endDay) {
    recurrenceType = RecurrenceType::Monthly;
    beginDate = beginDay - 1;
    endDate = endDay - 1;
}

void RecurringTimeInterval::SetAnnualInterval(int beginMonth, int beginDay, int endMonth, int endDay) {
    recurrenceType = RecurrenceType::Annual;
    // The 32 takes off one month of 31 slots and one day, as both count from 1 here: 1 March gives
    // 1 + 93 - 32 = 62, matching IsBetweenAnnual.
    beginDate = beginDay + beginMonth * 31 - 32;
    endDate = endDay + endMonth * 31 - 32;
}

void RecurringTimeInterval::SetAnnualInterval(Month beginMonth, int beginDay, Month endMonth, int endDay) {
    recurrenceType = RecurrenceType::Annual;
    // Only the day is shifted, so Month values have to count from 0: a March of 2 gives 1 + 62 - 1
    // = 62.
    beginDate = beginDay + static_cast<int32_t>(beginMonth) * 31 - 1;
    endDate = endDay + static_cast<int32_t>(endMonth) * 31 - 1;
}

void from_json(const engine::Json& j, RecurringTimeInterval& interval) {
    const auto type = RecordField::Get<std::string>(j, "recurrenceType");
    int32_t found = -1;
    for (int32_t i = 0; i < 3; ++i)
        if (type == kTypeNames[i]) found = i;
    if (found < 0)
        throw std::invalid_argument("'recurrenceType' must be Weekly, Monthly or Annual, not '" + type + "'");
    interval.recurrenceType = static_cast<RecurringTimeInterval::RecurrenceType>(found);
    // Taken as day indices, not calendar days: in a monthly interval, 0 is the first of the month.
    interval.beginDate = RecordField::Get<int32_t>(j, "beginDate");
    interval.endDate = RecordField::Get<int32_t>(j, "endDate");
}

}  // namespace Velmora::LiveOps
