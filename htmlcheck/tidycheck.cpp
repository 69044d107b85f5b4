// The page check module: HTML Tidy's messages about a page. The program
// loads it by its full path the first time a page is checked
// (platform/moduleloader.h).

#include "document/check/pagecheck.h"

#include <QMutex>
#include <QMutexLocker>

#include <tidy.h>
#include <tidybuffio.h>

#include <climits>

using namespace document;

namespace htmlcheck {

namespace {

// Tidy keeps a little state of its own for the whole process (its
// language), so one page is checked at a time.
QMutex &tidyLock()
{
    static QMutex lock;
    return lock;
}

CheckMessage::Level levelOf(TidyReportLevel level)
{
    switch (level) {
    case TidyInfo:
    case TidyConfig:
        return CheckMessage::Level::Info;
    case TidyWarning:
        return CheckMessage::Level::Warning;
    case TidyAccess:
        return CheckMessage::Level::Access;
    default:
        return CheckMessage::Level::Error;
    }
}

Bool TIDY_CALL collect(TidyMessage message)
{
    const TidyReportLevel level = tidyGetMessageLevel(message);
    const uint code = tidyGetMessageCode(message);
    // Tidy's talk about itself and its summary are no messages about the
    // page, nor is its guess of the page's HTML version.
    const bool aboutThePage = level < TidyDialogueSummary && code != STRING_CONTENT_LOOKS
                              && code != STRING_DOCTYPE_GIVEN && code != STRING_NO_SYSID;
    if (aboutThePage) {
        auto *messages = static_cast<QList<CheckMessage> *>(tidyGetAppData(tidyGetMessageDoc(message)));
        messages->append({levelOf(level), tidyGetMessageLine(message), tidyGetMessageColumn(message),
                          QString::fromUtf8(tidyGetMessage(message)).trimmed()});
    }
    return no; // nothing goes to Tidy's own output
}

class TidyCheck : public PageCheckModule {
public:
    QList<CheckMessage> check(const QByteArray &utf8) override
    {
        QMutexLocker locked(&tidyLock());
        QList<CheckMessage> messages;
        tidySetLanguage("en");
        TidyDoc doc = tidyCreate();
        tidySetAppData(doc, &messages);
        tidySetMessageCallback(doc, collect);
        // As `tidy -q -e` checks, with every message reported and a tab one column wide.
        tidyOptSetBool(doc, TidyQuiet, yes);
        tidyOptSetBool(doc, TidyShowMarkup, no);
        tidyOptSetInt(doc, TidyShowErrors, INT_MAX);
        tidyOptSetInt(doc, TidyTabSize, 1);
        tidySetInCharEncoding(doc, "utf8");
        TidyBuffer input;
        tidyBufInit(&input);
        tidyBufAttach(&input, reinterpret_cast<byte *>(const_cast<char *>(utf8.constData())), uint(utf8.size()));
        int status = tidyParseBuffer(doc, &input);
        if (status >= 0)
            status = tidyCleanAndRepair(doc);
        if (status >= 0)
            tidyRunDiagnostics(doc);
        tidyBufDetach(&input);
        tidyRelease(doc);
        return messages;
    }
};

} // namespace

class TidyCheckModule : public QObject, public TidyCheck {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QS_PAGECHECK_MODULE_IID)
    Q_INTERFACES(document::PageCheckModule)
};

} // namespace htmlcheck

#include "tidycheck.moc"
