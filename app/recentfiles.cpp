#include "app/recentfiles.h"

#include "platform/settings.h"

#include <QFileInfo>

using namespace platform;

namespace app {

namespace recentfiles {

namespace {

const QString kSection = QStringLiteral("RECENT");

QString keyOf(int index)
{
    return QStringLiteral("File") + QString::number(index + 1);
}

} // namespace

QStringList withFile(QStringList list, const QString &file)
{
    const QString full = QFileInfo(file).absoluteFilePath();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > kLimit)
        list.removeLast();
    return list;
}

QStringList read(const Settings &settings)
{
    QStringList list;
    for (int i = 0; i < kLimit; ++i) {
        const QString file = settings.text(kSection, keyOf(i), QString());
        if (!file.isEmpty() && !list.contains(file))
            list.append(file);
    }
    return list;
}

void write(const Settings &settings, const QStringList &list)
{
    QList<std::pair<QString, QString>> values;
    for (int i = 0; i < kLimit; ++i)
        values.append({keyOf(i), list.value(i)});
    settings.writeTexts(kSection, values);
}

} // namespace recentfiles

} // namespace app
