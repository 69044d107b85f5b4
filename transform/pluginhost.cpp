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

// A text the plug-in returned, copied before anything else can change it.
QString copyResult(const char *text, CodePage page)
{
    return text ? codepage::decode(QByteArrayView(text), page) : QString();
}

// The same for a text the document is to take; nullopt, before any of it is
// decoded, when it is over the document's limits.
std::optional<QString> takeResult(const char *text, CodePage page, const PluginDocument &document)
{
    const QByteArrayView bytes(text ? text : "");
    const qint64 characters = page == CodePage::Utf8
                                  ? std::count_if(bytes.begin(), bytes.end(), [](char c) { return (c & 0xC0) != 0x80; })
                                  : bytes.size();
    if (characters > document.largestText() || textlines::longestLineBytes(bytes) > document.longestLine())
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
            // Read again after ShellExec, as the interface promises.
            const QByteArray selection = codepage::encode(document.selectedText(), page);
            document.beforeCall();
            document.replaceSelection(taken(convert(selection.constData()), page, document));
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
