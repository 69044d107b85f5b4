#pragma once
// Texts of the one-step insertions: the page skeleton, the line break and the
// date and time. The handlers put them in with ReplaceSelection.

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace markup {

// The page skeleton: nine lines, each ending with CR LF (72 characters).
QString pageSkeleton();

// The selection followed by "<br />"; "<br />" alone for an empty selection.
QString lineBreakText(const QString &selected);

// The locale's short date, a space and its long time without any time-zone
// name; the date alone when the time of day is exactly 00:00:00 (the
// milliseconds do not count).
QString dateTimeText(const QDateTime &now, const QLocale &locale);

// A QLocale time format with its time-zone specifiers ("t" to "tttt") and
// the spaces that set them apart removed; quoted literals stay as they are.
QString timeFormatWithoutZone(const QString &format);

// The locale's long time format without its time zone: the form of every
// time of day the program shows (the clock, the inserted time, table times).
QString longTimeFormat(const QLocale &locale);

} // namespace markup
