#pragma once
// What a browser preview shows, once it shows a page of a given title.
// Include only from tests that link the document library.

#include "document/pagepreview.h"

#include <QString>
#include <QTest>
#include <memory>

// The title and the text of the page a preview shows, once it shows `title`.
inline QString shownPage(document::PagePreview *preview, const QString &title)
{
    // Shared with the answers, which may come after this has returned.
    auto shown = std::make_shared<QString>();
    (void)QTest::qWaitFor(   // the caller compares what was shown by then
        [&] {
            preview->readPage([shown](const QString &t, const QString &text) { *shown = t + QLatin1Char('|') + text; });
            QTest::qWait(50);
            return shown->startsWith(title + QLatin1Char('|'));
        },
        20000);
    return *shown;
}
