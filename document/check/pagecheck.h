#pragma once
// Checking a page as the document window sees it. The checker lives in a
// module of its own (htmlcheck/), loaded the first time a page is checked,
// so the program starts without it; this header is all the module and the
// program share.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace document {

struct CheckMessage {
    enum class Level {
        Info,
        Warning,
        Access,
        Error,
    };
    Level level = Level::Info;
    // Where it applies, counted from 1 as the status bar counts (a column in
    // characters); 0 for a message about the whole page.
    int line = 0;
    int column = 0;
    // In the checker's own words.
    QString text;
};

// The module's file, in the folder of the program's modules.
inline constexpr char kPageCheckModuleFile[] = "quillstone-htmlcheck.so";

// What the module gives.
class PageCheckModule {
public:
    virtual ~PageCheckModule() = default;
    // The messages about a page in UTF-8 whose lines end with LF, in the
    // order the checker gives them. May be called from any thread.
    virtual QList<CheckMessage> check(const QByteArray &utf8) = 0;
};

} // namespace document

#define QS_PAGECHECK_MODULE_IID "org.quillstone.PageCheckModule/1"
Q_DECLARE_INTERFACE(document::PageCheckModule, QS_PAGECHECK_MODULE_IID)
