#include "platform/moduleloader.h"

#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

namespace platform {

LoadedModule<QObject> loadModuleFile(const QString &path)
{
    static QHash<QString, QObject *> loaded;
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
