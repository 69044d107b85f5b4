#include "app/filefilters.h"

#include "platform/messages.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace platform;

namespace app {

QString dialogFilter(const QString &name, const QString &patterns)
{
    return name + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QString allFilesFilter(const Settings &settings)
{
    return dialogFilter(readMessage(settings, Message::FilterAll), QStringLiteral("*"));
}

QString filterExtension(const QString &filter, const QString &defaultSuffix)
{
    // The patterns are the last group in parentheses.
    static const QRegularExpression patterns(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression single(QStringLiteral("^\\*\\.([^*?\\[\\].]+)$"));
    const QRegularExpressionMatch group = patterns.match(filter);
    if (group.hasMatch()) {
        const QString first = group.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
        if (const QRegularExpressionMatch ext = single.match(first); ext.hasMatch())
            return ext.captured(1);
    }
    return defaultSuffix;
}

QString withExtension(const QString &path, const QString &extension)
{
    if (extension.isEmpty() || path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + extension;
}

} // namespace app
