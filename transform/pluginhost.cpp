#include "transform/pluginhost.h"

#include "platform/codepage.h"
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
        const CodePage page = textCodePage(*library);
        if (const auto exec = library->function<SpluPluginExec>("PluginExec"))
            exec(application);
        if (const auto shell = library->function<SpluShellExec>("ShellExec"))
            shell(codepage::encode(document.selectedText(), page).constData());
        if (const auto convert = library->function<SpluConvertStr>("ConvertStr")) {
            // Read again after ShellExec, as the interface promises.
            const QByteArray selection = codepage::encode(document.selectedText(), page);
            document.replaceSelection(copyResult(convert(selection.constData()), page));
        }
        if (const auto add = library->function<SpluStrAdd>("StrAdd"))
            document.appendLine(copyResult(add(), page));
    } catch (...) {
        // An error inside the plug-in ends the click where it happened; an
        // exception let into the event loop would end the program.
    }
    return true;
}

} // namespace pluginhost

} // namespace transform
