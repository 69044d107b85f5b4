#include "markup/tabledates.h"

namespace markup {

namespace {

constexpr qint64 kJulianDayOfYear1 = 1721426; // 1 January 1
constexpr qint64 kJulianDayOfYear10000 = 5373485;
constexpr qint64 kMsPerDay = 86400000;

} // namespace

QDate dateFromJulianDay(qint64 day)
{
    if (day < kJulianDayOfYear1 || day >= kJulianDayOfYear10000)
        return QDate();
    return QDate::fromJulianDay(day);
}

QDate dateFromDayNumber(qint64 day)
{
    return dateFromJulianDay(day + kJulianDayOfYear1 - 1);
}

QTime timeFromMilliseconds(qint64 ms)
{
    if (ms < 0 || ms >= kMsPerDay)
        return QTime();
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

bool splitTimestamp(double ms, QDate *date, QTime *time)
{
    if (!(ms >= 0 && ms < double(kJulianDayOfYear10000 - kJulianDayOfYear1 + 1) * kMsPerDay))
        return false;
    const qint64 whole = qint64(ms);
    *date = dateFromDayNumber(whole / kMsPerDay);
    *time = timeFromMilliseconds(whole % kMsPerDay);
    return date->isValid() && time->isValid();
}

} // namespace markup
