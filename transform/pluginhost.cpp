#include "transform/pluginhost.h"

#include "platform/codepage.h"
#include "platform/textlines.h"
#include "plugins/splu.h"
#include "transform/pluginlibrary.h"

#include <QDir>
#include <algorithm>
#include <memory>

using namespace platform;

namespace transform {

namespace pluginhost {

namespace {

using codepage::CodePage;

const QString kSuffix = QStringLiteral(".splu");

CodePage textCodePage(const PluginLibrary &library)
{
    const auto version = library.function<SpluPluginInterfaceVersion>("PluginInterfaceVersion");
    return version && version() == SPLU_INTERFACE_UTF8 ? CodePage::Utf8 : CodePage::Windows1251;
}

// Bytes of a text the plug-in returned decoded at a time.
constexpr qsizetype kPiece = 1 << 20;

// A text the plug-in returned, copied before anything else can change it.
QString copyResult(const char *text, CodePage page)
{
    return text ? codepage::decode(QByteArrayView(text), page) : QString();
}

// Whether a text of the plug-in's is within the document's limits:
// characters in all, and bytes of a line as the plug-in wrote it.
bool withinLimits(QByteArrayView bytes, CodePage page, qint64 largestText, qint64 longestLine)
{
    const qint64 characters = page == CodePage::Utf8
                                  ? std::count_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0xC0) != 0x80; })
                                  : bytes.size();
    return characters <= largestText && textlines::longestLineBytes(bytes) <= longestLine;
}

// The same for a text the document is to take; nullopt, before any of it is
// decoded, when it is over the document's limits.
std::optional<QString> takeResult(const char *text, CodePage page, const PluginDocument &document)
{
    const QByteArrayView bytes(text ? text : "");
    if (!withinLimits(bytes, page, document.largestText(), document.longestLine()))
        return std::nullopt;
    return codepage::decode(bytes, page);
}

// Ends the click, once the document has been told.
struct Refused {};

QString taken(const char *text, CodePage page, PluginDocument &document)
{
    std::optional<QString> result = takeResult(text, page, document);
    if (!result) {
        document.refusedAsTooLarge();
        throw Refused();
    }
    return *result;
}

// A text the plug-in returned, decoded a piece of whole characters at a
// time; false once it has all been given.
class ResultPieces {
public:
    ResultPieces(const char *text, CodePage page) : bytes_(text ? text : ""), page_(page) {}
    bool within(qint64 largestText, qint64 longestLine) const
    {
        return withinLimits(bytes_, page_, largestText, longestLine);
    }
    bool next(QString &piece)
    {
        if (at_ >= bytes_.size())
            return false;
        qsizetype n = qMin(kPiece, bytes_.size() - at_);
        if (page_ == CodePage::Utf8) {
            while (at_ + n < bytes_.size() && (bytes_[at_ + n] & 0xC0) == 0x80)
                ++n;
        }
        piece = codepage::decode(bytes_.sliced(at_, n), page_);
        at_ += n;
        return true;
    }

private:
    QByteArrayView bytes_;
    CodePage page_;
    qsizetype at_ = 0;
};

} // namespace

PluginHost::PluginHost(const QString &folder) : folder_(QDir(folder).absolutePath()) {}

QStringList PluginHost::findPluginFiles() const
{
    QStringList names =
        QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString &name) { return !name.endsWith(kSuffix); }),
                names.end());
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

QString PluginHost::pathOf(const QString &fileName) const
{
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')))
        return QString();
    return folder_ + QLatin1Char('/') + fileName;
}

std::optional<QString> PluginHost::load(const QString &fileName) const
{
    const std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pathOf(fileName));
    if (!library)
        return std::nullopt;
    // Loaded is loaded for good, with a menu item or without.
    library->keepForRun();
    const auto name = library->function<SpluPluginName>("PluginName");
    if (!name)
        return std::nullopt;
    try {
        const CodePage page = textCodePage(*library);
        return copyResult(name(), page);
    } catch (...) {
        return std::nullopt;
    }
}

bool PluginHost::run(const QString &fileName, void *application, PluginDocument &document) const
{
    const std::unique_ptr<PluginLibrary> library = PluginLibrary::open(pathOf(fileName));
    if (!library)
        return false;
    try {
        // Once before PluginInterfaceVersion and PluginExec: nothing changes
        // the text between them.
        document.beforeCall();
        const CodePage page = textCodePage(*library);
        if (const auto exec = library->function<SpluPluginExec>("PluginExec"))
            exec(application);
        if (const auto shell = library->function<SpluShellExec>("ShellExec")) {
            const QByteArray selection = codepage::encode(document.selectedText(), page);
            document.beforeCall();
            shell(selection.constData());
        }
        if (const auto convert = library->function<SpluConvertStr>("ConvertStr")) {
            // Read again after ShellExec, as the interface promises; the
            // host's copy goes once the plug-in has returned, and its result
            // is held against the document's limits before any of it is taken.
            const qint64 largest = document.largestText(), longest = document.longestLine();
            QByteArray selection;
            std::optional<ResultPieces> result;
            document.beforeCall();
            bool converted = false;
            try {
                converted = document.convertSelection({
                    [&](const QString &piece) { selection += codepage::encode(piece, page); },
                    [&] {
                        result.emplace(convert(selection.constData()), page);
                        selection = QByteArray();
                        if (!result->within(largest, longest))
                            throw Refused();
                    },
                    [&](QString &piece) { return result->next(piece); },
                });
            } catch (const Refused &) {
                document.refusedAsTooLarge();
                throw;
            }
            if (!converted)
                return true;
        }
        if (const auto add = library->function<SpluStrAdd>("StrAdd")) {
            document.beforeCall();
            document.appendLine(taken(add(), page, document));
        }
    } catch (...) {
        // An error inside the plug-in, or a text refused, ends the click
        // where it happened; an exception let into the event loop would end
        // the program.
    }
    return true;
}

} // namespace pluginhost

} // namespace transform
