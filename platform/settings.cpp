#include "platform/settings.h"

#include "platform/inifile.h"
#include "platform/programfolders.h"
#include "platform/wholenumber.h"

namespace platform {

Settings::Settings(const ProgramFolders &folders) : path_(folders.config + QStringLiteral("config.ini")) {}

QString Settings::text(const QString &section, const QString &key, const QString &def) const
{
    return ini::readString(path_, section, key, def);
}

bool Settings::boolean(const QString &section, const QString &key, bool def) const
{
    return ini::readBool(path_, section, key, def);
}

int Settings::integer(const QString &section, const QString &key, int def) const
{
    return parseWholeNumber(ini::readString(path_, section, key, QString())).value_or(def);
}

void Settings::writeInteger(const QString &section, const QString &key, int value) const
{
    ini::writeString(path_, section, key, QString::number(value));
}

void Settings::writeTexts(const QString &section, const QList<std::pair<QString, QString>> &values) const
{
    ini::writeStrings(path_, section, values);
}

void Settings::writeBool(const QString &section, const QString &key, bool value) const
{
    ini::writeBool(path_, section, key, value);
}

} // namespace platform
