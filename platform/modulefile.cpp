#include "platform/modulefile.h"

#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

namespace platform {

LoadedModuleFile loadModuleFile(const QString &moduleFolder, const QString &fileName)
{
    static QHash<QString, QObject *> loaded;
    const QString path = moduleFolder + fileName;
    if (QObject *root = loaded.value(path))
        return {path, root, QString()};
    if (!QFileInfo(path).isFile())
        return {path, nullptr, QStringLiteral("The file does not exist.")};
    QPluginLoader loader(path);
    QObject *root = loader.instance();
    if (!root)
        return {path, nullptr, loader.errorString()};
    loaded.insert(path, root);
    return {path, root, QString()};
}

} // namespace platform
