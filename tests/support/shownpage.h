#pragma once
// What a browser preview shows: the result of a script in its page, once it
// gives what the test expects, and when a file the page uses was last
// written. Include only from tests that link the document library.

#include "document/pagepreview.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <memory>

// What a script gives in the page a preview shows, once it gives `expected`
// (or when the wait is over, what it gave last).
inline QString pageResult(document::PagePreview *preview, const QString &script, const QString &expected)
{
    // Shared with the answers, which may come after this has returned.
    auto shown = std::make_shared<QString>();
    (void)QTest::qWaitFor(   // the caller compares what was shown by then
        [&] {
            preview->runScript(script, [shown](const QString &result) { *shown = result; });
            QTest::qWait(50);
            return *shown == expected;
        },
        20000);
    return *shown;
}

// The title and the text of the page a preview shows, once it shows `title`.
inline QString shownPage(document::PagePreview *preview, const QString &title, const QString &text)
{
    return pageResult(preview, QStringLiteral("document.title + '|' + (document.body ? document.body.innerText : '')"),
                      title + QLatin1Char('|') + text);
}

// The colour a style sheet gives the element of that id.
inline QString colorOf(document::PagePreview *preview, const QString &id, const QString &expected)
{
    return pageResult(preview,
                      QStringLiteral("(function(e) { return e ? getComputedStyle(e).color : 'none'; })"
                                     "(document.getElementById('%1'))")
                          .arg(id),
                      expected);
}

inline QDateTime modifiedTime(const QString &path)
{
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime);
}
