#include "app/formdesign.h"

#include "app/editoroptions.h"
#include "app/tform1.h"
#include "markup/cssfilters.h"

namespace app {

namespace {

#define RUNS(fn) Handler(#fn, &TForm1::fn)

Component menu(const char *name, const char *owner, const char *caption, const char *image = "")
{
    Component c{name, Kind::TMenuItem};
    c.owner = owner;
    c.caption = caption;
    c.image = image;
    return c;
}

Component item(const char *name, const char *owner, const char *caption, const char *shortcut, const char *image,
               Handler handler, int tag = 0)
{
    Component c = menu(name, owner, caption, image);
    c.shortcut = shortcut;
    c.handler = handler;
    c.tag = tag;
    return c;
}

// A menu item whose hint is its caption.
Component hinted(Component c)
{
    c.hint = c.caption;
    return c;
}

Component menuSeparator(const char *name, const char *owner)
{
    Component c = menu(name, owner, "-");
    c.separator = true;
    return c;
}

// The View items show their check marks, no image.
Component viewItem(const char *name, const char *caption, const char *bar, const char *viewKey, Handler handler)
{
    Component c = item(name, "viewmm", caption, "", "", handler);
    c.bar = bar;
    c.viewKey = viewKey;
    c.checkable = true;
    c.checked = true;
    return c;
}

// An option: a check item, its mark kept in config.ini under its key, in
// [EDITOR] unless the row names a section of its own.
Component optionItem(const char *name, const char *owner, const char *caption, const char *optionKey, bool on,
                     Handler handler, const char *section = "EDITOR", const char *shortcut = "")
{
    Component c = item(name, owner, caption, shortcut, "", handler);
    c.optionSection = section;
    c.optionKey = optionKey;
    c.checkable = true;
    c.checked = on;
    return c;
}

Component bar(const char *name, const char *owner, const char *caption)
{
    Component c{name, Kind::TToolBar};
    c.owner = owner;
    c.caption = caption;
    return c;
}

Component button(const char *name, const char *owner, const char *hint, const char *image, Handler handler, int tag = 0)
{
    Component c{name, Kind::TToolButton};
    c.owner = owner;
    c.hint = hint;
    c.image = image;
    c.handler = handler;
    c.tag = tag;
    return c;
}

Component dropButton(const char *name, const char *owner, const char *hint, const char *image, const char *popup)
{
    Component c = button(name, owner, hint, image, Handler());
    c.dropDown = popup;
    return c;
}

Component toolSeparator(const char *name, const char *owner)
{
    Component c{name, Kind::TToolButton};
    c.owner = owner;
    c.separator = true;
    c.width = 8;
    return c;
}

// A choice from the list runs `select`, a double-click in the edit field `doubleClick`.
Component box(const char *name, Kind kind, const char *owner, const char *hint, int width, Handler select,
              Handler doubleClick = Handler())
{
    Component c{name, kind};
    c.owner = owner;
    c.hint = hint;
    c.width = width;
    c.handler = select;
    c.doubleClick = doubleClick;
    return c;
}

Component nonVisual(const char *name, Kind kind, Handler handler = Handler())
{
    Component c{name, kind};
    c.handler = handler;
    return c;
}

QList<Component> buildDesign()
{
    // clang-format off
    QList<Component> d;
    d << Component{"MainMenu1", Kind::TMainMenu};

    d << menu("filemm", "MainMenu1", "Файл")
      << item("newm", "filemm", "Новый", "Ctrl+N", "document-new", RUNS(newbClick))
      << item("openm", "filemm", "Открыть", "Ctrl+O", "document-open", RUNS(openbClick))
      << item("savem", "filemm", "Сохранить", "Ctrl+S", "document-save", RUNS(savebClick))
      << item("N2", "filemm", "Сохранить как", "Ctrl+W", "document-save-as", RUNS(N2Click))
      << menuSeparator("N1", "filemm")
      << item("printm", "filemm", "Печать", "Ctrl+P", "document-print", RUNS(printbClick))
      << menuSeparator("N241", "filemm")
      << optionItem("reopenm", "filemm", "Открывать прошлые документы", kReopen, false, RUNS(reopenmClick), "SESSION")
      << menu("recentm", "filemm", "Последние файлы", "document-open-recent")
      << item("clearrecentm", "recentm", "Очистить список", "", "edit-clear-history", RUNS(clearrecentmClick))
      << menuSeparator("N24", "filemm")
      << item("exitm", "filemm", "Выход", "Shift+Esc", "application-exit", RUNS(exitmClick));

    d << menu("editmm", "MainMenu1", "Правка")
      << item("undom", "editmm", "Отменить", "Ctrl+Z", "edit-undo", RUNS(undobClick))
      << item("redom", "editmm", "Вернуть", "Ctrl+Y", "edit-redo", RUNS(redobClick))
      << menuSeparator("N28", "editmm")
      << item("copym", "editmm", "Копировать", "Ctrl+C", "edit-copy", RUNS(copybClick))
      << item("cutm", "editmm", "Вырезать", "Ctrl+X", "edit-cut", RUNS(cutbClick))
      << item("pastem", "editmm", "Вставить", "Ctrl+V", "edit-paste", RUNS(pastebClick))
      << menuSeparator("N32", "editmm")
      << item("selallm", "editmm", "Выделить всё", "Ctrl+A", "edit-select-all", RUNS(selectallbClick))
      << item("delm", "editmm", "Удалить", "Shift+Del", "edit-delete", RUNS(deletebClick))
      << menuSeparator("N35", "editmm")
      << item("replacem", "editmm", "Заменить", "Ctrl+R", "edit-find-replace", RUNS(replacebClick))
      << item("gotom", "editmm", "Перейти", "Ctrl+G", "go-jump", RUNS(gotobClick))
      << hinted(item("findm", "editmm", "Найти", "Ctrl+Shift+F", "edit-find", RUNS(findmClick)))
      << item("matchtagm", "editmm", "Парный тег", "Ctrl+Shift+M", "code-context", RUNS(matchtagmClick));

    d << menu("pastemm", "MainMenu1", "Вставка")
      << item("datetimem", "pastemm", "Дата и время", "Ctrl+D", "x-office-calendar", RUNS(datetimebClick))
      << item("filenamem", "pastemm", "Имя файла", "Ctrl+F", "text-x-generic", RUNS(filenamebClick))
      << item("ffilenamem", "pastemm", "Полное имя файла", "Ctrl+Alt+F", "folder", RUNS(fullfilenamebClick))
      << item("usernamem", "pastemm", "Имя пользователя", "Ctrl+U", "quillstone-user-name", RUNS(usernamebClick))
      << item("filem", "pastemm", "Файл", "Ctrl+B", "insert-text", RUNS(insfilebClick))
      << item("colorm", "pastemm", "Цвет", "Ctrl+Alt+O", "color-picker", RUNS(hexbClick))
      << menuSeparator("N52", "pastemm")
      << item("framem", "pastemm", "Фреймы", "Ctrl+K", "quillstone-frameset", RUNS(framebClick))
      << item("listm", "pastemm", "Списки", "Ctrl+L", "format-list-unordered", RUNS(listbClick))
      << item("tablem", "pastemm", "Таблицы", "Ctrl+T", "insert-table", RUNS(tablebClick))
      << item("dbtablem", "pastemm", "Таблицы на основе БД", "Ctrl+Alt+T", "x-office-spreadsheet", RUNS(databClick));

    d << menu("formatmm", "MainMenu1", "Формат")
      << item("mcolorm", "formatmm", "Цвет", "Ctrl+Alt+C", "format-fill-color", RUNS(pagecolorbClick))
      << item("fontm", "formatmm", "Шрифт", "Ctrl+E", "dialog-text-and-font", RUNS(fontcolorbClick))
      << item("numm", "formatmm", "Нумерация строк", "Ctrl+I", "format-list-ordered", RUNS(numbClick))
      << item("revm", "formatmm", "Обратный порядок", "Ctrl+Alt+R", "quillstone-reverse", RUNS(revbClick))
      << item("delspm", "formatmm", "Удалить пробелы", "Ctrl+Alt+D", "edit-clear", RUNS(delspacebClick))
      << item("htmlm", "formatmm", "HTML в текст", "Ctrl+H", "quillstone-strip-tags", RUNS(htmltextbClick))
      << item("chsm", "formatmm", "Изменение строк", "Ctrl+Alt+L", "format-indent-more", RUNS(changestrbClick))
      << menu("highlightm", "formatmm", "Подсветка", "format-text-code")
      << item("Nom", "highlightm", "Нет", "", "format-text-code", RUNS(NomClick), 10000)
      << menuSeparator("N302", "highlightm")
      << item("hhtmlm", "highlightm", "HTML", "", "format-text-code", RUNS(NomClick), 10001)
      << item("hjsm", "highlightm", "JavaScript", "", "format-text-code", RUNS(NomClick), 10003)
      << item("hphpm", "highlightm", "PHP", "", "format-text-code", RUNS(NomClick), 10004)
      << item("hperlm", "highlightm", "Perl", "", "format-text-code", RUNS(NomClick), 10005)
      << item("hvbsm", "highlightm", "VBScript", "", "format-text-code", RUNS(NomClick), 10002);

    d << menu("viewmm", "MainMenu1", "Вид")
      << viewItem("panel1m", "Панель 1", "ToolBar1", "Toolbar1", RUNS(panel1mClick))
      << viewItem("panel2m", "Панель 2", "ToolBar2", "Toolbar2", RUNS(panel2mClick))
      << viewItem("panel3m", "Панель 3", "ToolBar3", "Toolbar3", RUNS(panel3mClick))
      << viewItem("mainpanelm", "Главная панель", "CoolBar1", "Coolbar", RUNS(mainpanelmClick))
      << menuSeparator("N62", "viewmm")
      << viewItem("status1m", "Строка состояния 1", "StatusBar1", "Statusbar1", RUNS(status1mClick))
      << viewItem("status2m", "Строка состояния 2", "StatusBar2", "Statusbar2", RUNS(status2mClick))
      << optionItem("livepreviewm", "viewmm", "Просмотр рядом", kLivePreview, false, RUNS(livepreviewmClick), "VIEW",
                    "F12");

    d << menu("servm", "MainMenu1", "Сервис")
      << item("runm", "servm", "Запуск", "Ctrl+J", "system-run", RUNS(execbClick))
      << menuSeparator("N261", "servm")
      << item("checkm", "servm", "Проверить HTML", "F7", "tools-check-spelling", RUNS(checkmClick))
      << item("nextproblemm", "servm", "Следующая ошибка", "F8", "go-down", RUNS(nextproblemmClick))
      << item("prevproblemm", "servm", "Предыдущая ошибка", "Shift+F8", "go-up", RUNS(prevproblemmClick))
      << menuSeparator("N262", "servm")
      << optionItem("suggesttagsm", "servm", "Подсказывать теги", kSuggestTags, true, RUNS(suggesttagsmClick))
      << optionItem("closetagsm", "servm", "Закрывать теги", kCloseTags, false, RUNS(closetagsmClick))
      << menuSeparator("N71", "servm")
      << item("allcmdm", "servm", "Все команды…", "Ctrl+Shift+P", "quickopen", RUNS(allcmdmClick));

    d << menu("winsmm", "MainMenu1", "Окна")
      << item("cascm", "winsmm", "Каскадом", "Ctrl+F1", "window-duplicate", RUNS(cascmClick))
      << item("horzm", "winsmm", "Горизонтально", "Ctrl+F2", "view-split-top-bottom", RUNS(horzmClick))
      << item("vertm", "winsmm", "Вертикально", "Ctrl+F3", "view-split-left-right", RUNS(vertmClick))
      << item("closeallwm", "winsmm", "Закрыть все окна", "", "window-close", RUNS(closeallwmClick));

    d << menu("infomm", "MainMenu1", "Справка")
      << item("helpm", "infomm", "Помощь", "F1", "help-contents", RUNS(helpbClick))
      << item("aboutm", "infomm", "О программе", "Ctrl+Q", "help-about", RUNS(aboutbClick));

    d << menu("pluginmm", "MainMenu1", "Плагины");

    d << Component{"CoolBar1", Kind::TCoolBar};

    d << bar("ToolBar1", "CoolBar1", "Панель 1")
      << button("newb", "ToolBar1", "Новый", "document-new", RUNS(newbClick))
      << button("openb", "ToolBar1", "Открыть", "document-open", RUNS(openbClick))
      << button("saveb", "ToolBar1", "Сохранить", "document-save", RUNS(savebClick))
      << button("printb", "ToolBar1", "Печать", "document-print", RUNS(printbClick))
      << button("copyb", "ToolBar1", "Копировать", "edit-copy", RUNS(copybClick))
      << button("cutb", "ToolBar1", "Вырезать", "edit-cut", RUNS(cutbClick))
      << button("pasteb", "ToolBar1", "Вставить", "edit-paste", RUNS(pastebClick))
      << button("selectallb", "ToolBar1", "Выделить всё", "edit-select-all", RUNS(selectallbClick))
      << button("deleteb", "ToolBar1", "Удалить", "edit-delete", RUNS(deletebClick))
      << button("undob", "ToolBar1", "Отменить", "edit-undo", RUNS(undobClick))
      << button("redob", "ToolBar1", "Вернуть", "edit-redo", RUNS(redobClick))
      << button("replaceb", "ToolBar1", "Заменить", "edit-find-replace", RUNS(replacebClick))
      << button("gotob", "ToolBar1", "Перейти к", "go-jump", RUNS(gotobClick))
      << button("datetimeb", "ToolBar1", "Дата и время", "x-office-calendar", RUNS(datetimebClick))
      << button("filenameb", "ToolBar1", "Имя файла", "text-x-generic", RUNS(filenamebClick))
      << button("fullfilenameb", "ToolBar1", "Полное имя файла", "folder", RUNS(fullfilenamebClick))
      << button("pagecolorb", "ToolBar1", "Цвет", "format-fill-color", RUNS(pagecolorbClick))
      << button("fontcolorb", "ToolBar1", "Шрифт", "dialog-text-and-font", RUNS(fontcolorbClick))
      << dropButton("templatesb", "ToolBar1", "Шаблоны", "quillstone-template", "PopupMenu1")
      << button("numb", "ToolBar1", "Нумерация", "format-list-ordered", RUNS(numbClick))
      << button("revb", "ToolBar1", "Обратно", "quillstone-reverse", RUNS(revbClick))
      << button("delspaceb", "ToolBar1", "Удалить пробелы", "edit-clear", RUNS(delspacebClick))
      << button("usernameb", "ToolBar1", "Ваше имя", "quillstone-user-name", RUNS(usernamebClick))
      << button("frameb", "ToolBar1", "Фрейм", "quillstone-frameset", RUNS(framebClick))
      << button("htmltextb", "ToolBar1", "HTML в текст", "quillstone-strip-tags", RUNS(htmltextbClick))
      << button("changestrb", "ToolBar1", "Изменить строки", "format-indent-more", RUNS(changestrbClick))
      << button("helpb", "ToolBar1", "Помощь", "help-contents", RUNS(helpbClick))
      << button("aboutb", "ToolBar1", "О программе", "help-about", RUNS(aboutbClick));

    Component keycode{"keycodeb", Kind::TButton};
    keycode.owner = "ToolBar2";
    keycode.caption = "Код";
    keycode.hint = "Код клавиши";
    keycode.handler = RUNS(keycodebKeyDown);
    keycode.width = 32;
    keycode.height = 22;

    d << bar("ToolBar2", "CoolBar1", "Панель 2")
      << button("addb", "ToolBar2", "Добавить заготовку", "document-new-from-template", RUNS(addbClick))
      << toolSeparator("ToolButton6", "ToolBar2")
      << box("colorb", Kind::TColorBox, "ToolBar2", "Выбор цвета", 98, RUNS(colorbSelect))
      << toolSeparator("sep", "ToolBar2")
      << button("execb", "ToolBar2", "Вызвать", "system-run", RUNS(execbClick))
      << box("execcb", Kind::TComboBox, "ToolBar2", "Внесите название", 105, Handler())
      << toolSeparator("sep2", "ToolBar2")
      << keycode
      << button("boldb", "ToolBar2", "Полужирный", "format-text-bold", RUNS(tClick), 1)
      << button("itallicb", "ToolBar2", "Курсив", "format-text-italic", RUNS(tClick), 2)
      << button("underlineb", "ToolBar2", "Подчёркнутый", "format-text-underline", RUNS(tClick), 3)
      << button("strikeb", "ToolBar2", "Зачёркнутый", "format-text-strikethrough", RUNS(tClick), 4)
      << button("leftb", "ToolBar2", "Левый", "format-justify-left", RUNS(tClick), 5)
      << button("centerb", "ToolBar2", "Центр", "format-justify-center", RUNS(tClick), 6)
      << button("rightb", "ToolBar2", "Правый", "format-justify-right", RUNS(tClick), 7)
      << button("justb", "ToolBar2", "По ширине", "format-justify-fill", RUNS(tClick), 8)
      << dropButton("headerb", "ToolBar2", "Заголовки", "quillstone-heading", "PopupMenu2")
      << button("listb", "ToolBar2", "Списки", "format-list-unordered", RUNS(listbClick))
      << dropButton("formb", "ToolBar2", "Формы", "quillstone-form", "PopupMenu3")
      << button("tableb", "ToolBar2", "Создать таблицу", "insert-table", RUNS(tablebClick))
      << button("datab", "ToolBar2", "Генератор *таблиц на осное *баз данных", "x-office-spreadsheet", RUNS(databClick))
      << button("insfileb", "ToolBar2", "Вставить файл", "insert-text", RUNS(insfilebClick))
      << button("breakb", "ToolBar2", "Перенос строки", "quillstone-line-break", RUNS(breakbClick));

    Component filters = box("fcb", Kind::TComboBox, "ToolBar3", "Фильтры", 125, RUNS(fcbSelect));
    filters.items = markup::filterNames;

    d << bar("ToolBar3", "CoolBar1", "Панель 3")
      << box("esccb", Kind::TComboBox, "ToolBar3", "Esc-символы", 65, RUNS(esccbSelect), RUNS(esccbDblClick))
      << toolSeparator("ToolButton4", "ToolBar3")
      << box("metacb", Kind::TComboBox, "ToolBar3", "Метатеги", 224, RUNS(metacbSelect), RUNS(metacbDblClick))
      << toolSeparator("ToolButton2", "ToolBar3")
      << dropButton("caseb", "ToolBar3", "Регистр", "format-text-capitalize", "PopupMenu4")
      << toolSeparator("ToolButton3", "ToolBar3")
      << box("autocb", Kind::TComboBox, "ToolBar3", "Автотекст", 145, RUNS(autocbSelect), RUNS(autocbDblClick))
      << button("addautob", "ToolBar3", "Вставить *новый автотекст", "list-add", RUNS(addautobClick))
      << button("hexb", "ToolBar3", "Диалог выбора *цвета для *вставки в текст", "color-picker", RUNS(hexbClick))
      << toolSeparator("ToolButton1", "ToolBar3")
      << filters;

    d << Component{"StatusBar2", Kind::TStatusBar} << Component{"StatusBar1", Kind::TStatusBar};

    d << Component{"PopupMenu1", Kind::TPopupMenu}
      << item("XHTML1", "PopupMenu1", "XHTML", "", "", RUNS(XHTML1Click))
      << item("HTML1", "PopupMenu1", "HTML", "", "", RUNS(HTML1Click))
      << item("WML1", "PopupMenu1", "WML", "", "", RUNS(WML1Click))
      << item("XSLStylesheet1", "PopupMenu1", "XSL Stylesheet", "", "", RUNS(XSLStylesheet1Click))
      << item("JavaScript1", "PopupMenu1", "JavaScript", "", "", RUNS(JavaScript1Click))
      << item("VBScript1", "PopupMenu1", "VBScript", "", "", RUNS(VBScript1Click))
      << item("PerlScript1", "PopupMenu1", "PerlScript", "", "", RUNS(PerlScript1Click))
      << item("PHP1", "PopupMenu1", "PHP", "", "", RUNS(PHP1Click))
      << item("N3", "PopupMenu1", "Ваш шаблон", "", "", RUNS(N3Click));

    d << Component{"PopupMenu2", Kind::TPopupMenu}
      << item("H1H11", "PopupMenu2", "<h1></h1>", "", "", RUNS(HClick), 1)
      << item("H2H21", "PopupMenu2", "<h2></h2>", "", "", RUNS(HClick), 2)
      << item("H3H31", "PopupMenu2", "<h3></h3>", "", "", RUNS(HClick), 3)
      << item("H4H41", "PopupMenu2", "<h4></h4>", "", "", RUNS(HClick), 4)
      << item("H5H51", "PopupMenu2", "<h5></h5>", "", "", RUNS(HClick), 5)
      << item("H6H61", "PopupMenu2", "<h6></h6>", "", "", RUNS(HClick), 6);

    d << Component{"PopupMenu3", Kind::TPopupMenu}
      << item("ext1", "PopupMenu3", "Text", "", "", RUNS(ext1Click))
      << item("Password1", "PopupMenu3", "Password", "", "", RUNS(Password1Click))
      << item("Checkbox1", "PopupMenu3", "Checkbox", "", "", RUNS(Checkbox1Click))
      << item("Radio1", "PopupMenu3", "Radio", "", "", RUNS(Radio1Click))
      << item("Submit1", "PopupMenu3", "Submit", "", "", RUNS(Submit1Click))
      << item("Reset1", "PopupMenu3", "Reset", "", "", RUNS(Reset1Click))
      << item("File1", "PopupMenu3", "File", "", "", RUNS(File1Click))
      << item("Hidden1", "PopupMenu3", "Hidden", "", "", RUNS(Hidden1Click))
      << item("Image1", "PopupMenu3", "Image", "", "", RUNS(Image1Click))
      << item("Button1", "PopupMenu3", "Button", "", "", RUNS(Button1Click))
      << menuSeparator("N7", "PopupMenu3")
      << item("Button2", "PopupMenu3", "Button", "", "", RUNS(Button2Click))
      << menuSeparator("N8", "PopupMenu3")
      << item("Select1", "PopupMenu3", "Select", "", "", RUNS(Select1Click))
      << item("Optgroup1", "PopupMenu3", "Optgroup", "", "", RUNS(Optgroup1Click))
      << item("Option1", "PopupMenu3", "Option", "", "", RUNS(Option1Click))
      << menuSeparator("N9", "PopupMenu3")
      << item("extarea1", "PopupMenu3", "Textarea", "", "", RUNS(extarea1Click))
      << menuSeparator("N10", "PopupMenu3")
      << item("Label1", "PopupMenu3", "Label", "", "", RUNS(Label1Click));

    d << Component{"PopupMenu4", Kind::TPopupMenu}
      << item("N16", "PopupMenu4", "С большой буквы", "", "", RUNS(N16Click))
      << item("N17", "PopupMenu4", "Большие буквы", "", "", RUNS(N17Click))
      << item("N18", "PopupMenu4", "Маленькие буквы", "", "", RUNS(N18Click))
      << item("N19", "PopupMenu4", "Случайный регистр", "", "", RUNS(N19Click))
      << item("RusLat1", "PopupMenu4", "Rus <---> Lat", "", "", RUNS(RusLat1Click))
      << item("LatRus1", "PopupMenu4", "Lat <---> Rus", "", "", RUNS(LatRus1Click))
      << item("N20", "PopupMenu4", "Инвертировать", "", "", RUNS(N20Click))
      << item("N22", "PopupMenu4", "Транслит", "", "quillstone-transliterate", RUNS(N22Click))
      << item("N23", "PopupMenu4", "Детранслит", "", "quillstone-transliterate", RUNS(N23Click));

    d << Component{"traymenu", Kind::TPopupMenu}
      << item("N11", "traymenu", "Свернуть", "", "", RUNS(N11Click))
      << item("N12", "traymenu", "Нормально", "", "", RUNS(N12Click))
      << item("N13", "traymenu", "Развернуть", "", "", RUNS(N13Click));

    Component newAction{"New", Kind::TAction};
    newAction.caption = "New";
    newAction.handler = RUNS(NewExecute);
    d << Component{"ActionList1", Kind::TAction} << newAction;

    for (const char *name : {"OpenDialog", "SaveDialog", "PrintDialog1", "SynEditPrint1", "OpenDialog1",
                             "OpenDialog2", "colord", "fontd", "ColorDialog1", "ReplaceDialog1"})
        d << nonVisual(name, Kind::TDialog);
    d << nonVisual("Timer1", Kind::TTimer, RUNS(Timer1Timer));
    return d;
    // clang-format on
}

#undef RUNS

} // namespace

const QList<Component> &frameDesign()
{
    static const QList<Component> design = buildDesign();
    return design;
}

const Component *findComponent(const QString &name)
{
    for (const Component &c : frameDesign())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString commandShortcut(const Component &component)
{
    if (!component.handler.isBuilt())
        return QString();
    for (const Component &c : frameDesign())
        if (c.kind == Kind::TMenuItem && c.handler == component.handler && c.tag == component.tag && *c.shortcut)
            return QString::fromLatin1(c.shortcut);
    return QString();
}

void Handler::run(TForm1 &frame, const Component &row) const
{
    if (const auto *plain = std::get_if<Plain>(&member_))
        (frame.**plain)();
    else if (const auto *tagged = std::get_if<Tagged>(&member_))
        (frame.**tagged)(row.tag);
    else if (const auto *viewed = std::get_if<Viewed>(&member_))
        (frame.**viewed)(QLatin1String(row.viewKey));
}

void Handler::keyDown(TForm1 &frame, const QKeyEvent &event) const
{
    if (const auto *handler = std::get_if<KeyDown>(&member_))
        (frame.**handler)(event);
}

} // namespace app
