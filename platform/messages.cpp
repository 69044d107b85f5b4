#include "platform/messages.h"

#include "platform/settings.h"

#include <iterator>

namespace platform {

namespace {

struct MessageText {
    const char16_t *key;
    const char16_t *defaultText;
};

// Indexed by Message.
constexpr MessageText kMessages[] = {
    {u"About", u"Quillstone 6.0, разработчики Quillstone, выпуск 20 декабря 2024 г. Адрес: quillstone@example.org"},
    {u"Closepr", u"Действительно ли Вы хотите выйти?"},
    {u"Linecol", u"Стр: %d  Кол: %d"},
    {u"SaveFile", u"Файл не сохранён! Вы действительно хотите выйти?"},
    {u"Goto", u"Перейти к строке"},
    {u"Gotocap", u"Переход"},
    {u"List", u"Введите параметры через знак \"\\\""},
    {u"Listcap", u"Создание списка"},
    {u"Table", u"Введите параметры через знак \"\\\""},
    {u"Tablecap", u"Создание таблицы"},
    {u"DBTable", u"Введите параметры через знак \"\\\""},
    {u"DBTablecap", u"Создание таблицы на основе БД"},
    {u"Changestr", u"Введите параметры через знак \"~\""},
    {u"Changestrcap", u"Изменение строк"},
    {u"Utf8Saved", u"В документе есть знаки, которых нет в кодировке Windows-1251, поэтому файл «%1» сохранён в "
                   u"кодировке UTF-8."},
    {u"PrintFailed", u"Не удалось напечатать «%1» на «%2»."},
    {u"ReplaceTitle", u"Заменить"},
    {u"ReplaceFind", u"Найти:"},
    {u"ReplaceWith", u"Заменить на:"},
    {u"ReplaceFindNext", u"Найти далее"},
    {u"ReplaceOne", u"Заменить"},
    {u"ReplaceAll", u"Заменить все"},
    {u"FontTitle", u"Шрифт"},
    {u"FontColor", u"Цвет:"},
    {u"ZeroBytes", u"В файле «%1» есть нулевые байты. При сохранении каждый из них станет переводом строки."},
    {u"LongLine", u"Файл «%1» не открыт: в нём есть строка длиннее %2 МБ, а редактор раскладывает каждую "
                  u"строку целиком."},
    {u"NoMemory", u"Файл «%1» не открыт: для него нужно около %2 МБ памяти, а доступно %3 МБ."},
    {u"LoadMemory", u"Файл «%1» не открыт: при загрузке не хватило памяти."},
    {u"TooLarge", u"Файл «%1» не открыт: его текст больше %2 МБ, а больше редактор не вмещает."},
    {u"Processing", u"Обработка текста"},
    {u"SaveIncomplete", u"Файл «%1» записан не полностью (%2) и может быть повреждён. Его прежнее содержимое "
                        u"сохранено в файле «%3»."},
    {u"ChangedOnDisk", u"Файл «%1» изменён другой программой. Записать поверх?"},
    {u"ReloadChanged", u"Файл «%1» изменён другой программой. Загрузить заново?"},
    {u"Recovercap", u"Восстановление документов"},
    {u"Recover", u"Эти документы не были сохранены. Восстановить их?"},
    {u"Recoverall", u"Восстановить все"},
    {u"Recoversel", u"Восстановить выбранные"},
    {u"Recoverdrop", u"Удалить"},
    {u"Recovernew", u"новый документ"},
    {u"Recoverchanged", u"файл изменён после копии"},
    {u"Recoverbad", u"копия повреждена"},
    {u"JournalFail", u"Несохранённый текст не удалось сохранить в %1: %2. Всё равно выйти?"},
    {u"JournalElsewhere", u"Несохранённый текст не удалось сохранить в %1: %2. Он сохранён в %3 и будет "
                          u"предложен при следующем запуске."},
    {u"JournalLost",
     u"Несохранённый текст не удалось сохранить в %1: %2. В запасные папки его сохранить тоже не удалось."},
    {u"GeneratedTooLarge", u"«%1» даёт слишком большой текст: больше %2 строк или %3 знаков. Ничего не вставлено."},
    {u"PluginTooLarge", u"Плагин «%1» (%2) вернул слишком большой текст: больше %3 знаков или строку длиннее "
                        u"%4 МБ. Ничего не вставлено."},
    {u"FindPrompt", u"Найти"},
    {u"FindPrevious", u"Предыдущее совпадение (Shift+F3)"},
    {u"FindNext", u"Следующее совпадение (F3)"},
    {u"FindCase", u"Учитывать регистр"},
    {u"FindWords", u"Слова целиком"},
    {u"FindRegex", u"Регулярное выражение"},
    {u"FindClose", u"Закрыть (Esc)"},
    {u"FindPosition", u"%1 из %2"},
    {u"FindCount", u"Совпадений: %1"},
    {u"FindNone", u"Не найдено"},
    {u"FindInvalid", u"Ошибка в выражении"},
    {u"FindClear", u"Очистить"},
    {u"FindPreviousName", u"Предыдущее"},
    {u"FindNextName", u"Следующее"},
    {u"FindCloseName", u"Закрыть поиск"},
    {u"MoreButtons", u"Другие кнопки"},
    {u"PanelHint", u"Подсказка"},
    {u"PanelCaps", u"Caps Lock"},
    {u"PanelScroll", u"Scroll Lock"},
    {u"PanelNum", u"Num Lock"},
    {u"PanelInsert", u"Insert"},
    {u"PanelCaret", u"Позиция курсора"},
    {u"PanelFile", u"Файл"},
    {u"PanelFont", u"Шрифт"},
    {u"PanelLines", u"Строк"},
    {u"PanelChars", u"Символов"},
    {u"PanelClock", u"Дата и время"},
    {u"KeyCodeHint", u"Код клавиши"},
    {u"FilterWeb", u"Веб-страницы (*.html, *.htm, *.shtml, *.phtml)"},
    {u"FilterHtml", u"Файл HTML (*.html)"},
    {u"FilterShtml", u"Файл SHTML (*.shtml)"},
    {u"FilterHtm", u"Файл HTM (*.htm)"},
    {u"FilterCss", u"Файл CSS (*.css)"},
    {u"FilterPhp", u"Файл PHP (*.phtml)"},
    {u"FilterJs", u"Файл JavaScript (*.js)"},
    {u"FilterVbs", u"Файл VBScript (*.vbs)"},
    {u"FilterPerl", u"Файл Perl (*.pl)"},
    {u"FilterTables", u"Paradox и DBASE файлы (*.dbf, *.db)"},
    {u"FilterAll", u"Все файлы (*.*)"},
    {u"NoBrowser", u"Страницу показать нельзя: модуль браузера «%1» не загружается. %2"},
    {u"HtmlCheck", u"Проверка HTML"},
    {u"HtmlCheckLevel", u"Уровень"},
    {u"HtmlCheckLine", u"Строка"},
    {u"HtmlCheckColumn", u"Столбец"},
    {u"HtmlCheckMessage", u"Сообщение"},
    {u"HtmlCheckError", u"Ошибка"},
    {u"HtmlCheckWarning", u"Предупреждение"},
    {u"HtmlCheckInfo", u"Сведения"},
    {u"HtmlCheckAccess", u"Доступность"},
    {u"HtmlCheckChanged", u"Текст изменён после проверки; F7 проверит снова"},
    {u"HtmlCheckClean", u"Замечаний нет"},
    {u"HtmlCheckNotHtml", u"Проверяются только HTML-страницы"},
    {u"HtmlCheckTooLarge", u"Страница слишком велика для проверки"},
    {u"HtmlCheckRunning", u"Идёт проверка…"},
    {u"HtmlCheckClose", u"Закрыть (Esc)"},
    {u"HtmlCheckNoModule", u"Проверить страницу нельзя: модуль проверки «%1» не загружается. %2"},
    {u"RecentMissing", u"Файл «%1» не найден и убран из списка."},
    {u"SessionMissing", u"Не найдены файлы прошлого сеанса:"},
    {u"PageFailed", u"Страницу не удалось показать: %1"},
    {u"ScrollToCaret", u"Прокрутить к курсору"},
    {u"CsvTables", u"Таблицы CSV (*.csv, *.tsv, *.txt)"},
    {u"SqliteDatabases", u"Базы SQLite (*.sqlite, *.sqlite3, *.db3, *.db)"},
    {u"ChooseTable", u"Выберите таблицу"},
    {u"NoSqlite", u"Базу SQLite прочитать нельзя: модуль «%1» не загружается. %2"},
};
static_assert(std::size(kMessages) == static_cast<size_t>(Message::NoSqlite) + 1);

const MessageText &entry(Message message)
{
    return kMessages[static_cast<int>(message)];
}

} // namespace

const QList<Message> &allMessages()
{
    static const QList<Message> all = [] {
        QList<Message> list;
        for (int i = 0; i < int(std::size(kMessages)); ++i)
            list.append(static_cast<Message>(i));
        return list;
    }();
    return all;
}

QString messageKey(Message message)
{
    return QString::fromUtf16(entry(message).key);
}

QString messageDefault(Message message)
{
    return QString::fromUtf16(entry(message).defaultText);
}

QString readMessage(const Settings &settings, Message message)
{
    return settings.text(QStringLiteral("MESSAGES"), messageKey(message), messageDefault(message));
}

} // namespace platform
