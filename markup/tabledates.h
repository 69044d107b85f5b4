#pragma once
// Dates and times as tables store them: day numbers from 1 January of the
// year 1 (Paradox, dBASE 7), Julian day numbers (Visual FoxPro) and
// milliseconds. Values outside the years 1 to 9999 or past a day's length
// give an invalid date or time, which shows as the empty text.

#include <QDate>
#include <QTime>

// Day 1 is 1 January 1.

namespace markup {

QDate dateFromDayNumber(qint64 day);
QDate dateFromJulianDay(qint64 day);
QTime timeFromMilliseconds(qint64 ms);
// Milliseconds from the start of day 0 (the day before 1 January 1) to a
// moment, as Paradox and dBASE 7 timestamps count them.
bool splitTimestamp(double ms, QDate *date, QTime *time);

} // namespace markup
