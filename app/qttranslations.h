#pragma once
// Qt's own texts (message-box buttons, the file, colour and font dialogs, the
// browser view's context menu) in the language of the interface. A language
// file says which language it is in section "LOCALE", key "Language" (a
// locale name such as "en" or "ru"); without it the interface is the built-in
// Russian one.

#include <QString>

namespace platform {
class Settings;
} // namespace platform

namespace app {

QString interfaceLanguage(const platform::Settings &settings);

// Installs Qt's translations for the language in place of any installed
// before; a language Qt has no translation for leaves Qt's own English texts.
void applyQtTranslations(const QString &language);

} // namespace app
