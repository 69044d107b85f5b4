#include "preview/pagecopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace preview {

namespace {

bool startsWithText(QByteArrayView bytes, qsizetype at, QByteArrayView text)
{
    return bytes.size() - at >= text.size() && bytes.sliced(at, text.size()).compare(text, Qt::CaseInsensitive) == 0;
}

// Where `bytes` goes on after the end mark that follows `at`, or past its end.
qsizetype after(QByteArrayView bytes, qsizetype at, QByteArrayView end)
{
    const qsizetype found = bytes.indexOf(end, at);
    return found < 0 ? bytes.size() : found + end.size();
}

// Where a page's head begins: after a byte order mark, comments and the
// document type, which must come first for the page to be read by the
// standards rather than in the old browsers' way.
qsizetype headStart(QByteArrayView page)
{
    qsizetype at = startsWithText(page, 0, "\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < page.size() && QByteArrayView(" \t\r\n\f").contains(page[at]))
            ++at;
        if (startsWithText(page, at, "<!--"))
            at = after(page, at + 4, "-->");
        else if (startsWithText(page, at, "<?"))
            at = after(page, at, ">");
        else
            break;
    }
    return startsWithText(page, at, "<!doctype") ? after(page, at, ">") : at;
}

QByteArray attributeValue(const QByteArray &text)
{
    QByteArray escaped = text;
    return escaped.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;").replace('>', "&gt;");
}

// A base element naming `folder`, with its closing slash so that the
// folder's own files resolve inside it.
QByteArray baseElement(const QString &folder)
{
    const QString slashed = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return "<base href=\"" + attributeValue(QUrl::fromLocalFile(slashed).toEncoded()) + "\">";
}

} // namespace

PageCopy::PageCopy(const QString &folder)
{
    static int copies = 0;
    if (!folder.isEmpty())
        path_ = QDir(folder).filePath(
            QStringLiteral("page-%1-%2.html").arg(QCoreApplication::applicationPid()).arg(++copies));
}

PageCopy::~PageCopy()
{
    remove();
}

QUrl PageCopy::write(QByteArrayView page, const QString &file)
{
    if (path_.isEmpty())
        return {};
    // A new file, not the last one rewritten, which the engine may still be
    // reading; nor synced to disk: a copy that is lost is only written again.
    remove();
    QFile copy(path_);
    const auto put = [&copy](QByteArrayView bytes) { return copy.write(bytes.data(), bytes.size()) == bytes.size(); };
    const qsizetype head = headStart(page);
    const bool written = copy.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                                   QFile::ReadOwner | QFile::WriteOwner)
                         && put(page.first(head)) && put(baseElement(QFileInfo(file).absolutePath()))
                         && put(page.sliced(head));
    copy.close();
    if (!written) {
        remove();
        return {};
    }
    return QUrl::fromLocalFile(path_);
}

void PageCopy::remove()
{
    if (!path_.isEmpty())
        QFile::remove(path_);
}

} // namespace preview
