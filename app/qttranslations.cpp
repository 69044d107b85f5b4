#include "app/qttranslations.h"

#include "platform/settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QTranslator>

using namespace platform;

namespace app {

QString interfaceLanguage(const Settings &settings)
{
    return settings.text(QStringLiteral("LOCALE"), QStringLiteral("Language"), QStringLiteral("ru"));
}

void applyQtTranslations(const QString &language)
{
    static QList<QTranslator *> installed;
    for (QTranslator *translator : std::as_const(installed)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.clear();
    const QLocale locale(language);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char *catalog : {"qtbase", "qtwebengine"}) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, QLatin1String(catalog), QStringLiteral("_"), folder)
            && QCoreApplication::installTranslator(translator)) {
            installed.append(translator);
        } else {
            delete translator;
        }
    }
}

} // namespace app
