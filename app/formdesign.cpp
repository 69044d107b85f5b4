#include "app/formdesign.h"

#include "app/tform1.h"

#include <QHash>

namespace {

#define RUNS(fn) #fn, &TForm1::fn
// A command whose feature is not built yet: it stands disabled.
#define LATER(fn) #fn, nullptr

Component menu(const char *name, const char *owner, const char *caption)
{
    Component c{name, Kind::TMenuItem};
    c.owner = owner;
    c.caption = caption;
    return c;
}

Component item(const char *name, const char *owner, const char *caption, const char *shortcut,
               const char *handlerName, Handler handler, int tag = 0)
{
    Component c = menu(name, owner, caption);
    c.shortcut = shortcut;
    c.handlerName = handlerName;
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

Component viewItem(const char *name, const char *caption, const char *handlerName, Handler handler)
{
    Component c = item(name, "viewmm", caption, "", handlerName, handler);
    c.checkable = true;
    return c;
}

Component bar(const char *name, const char *owner, const char *caption)
{
    Component c{name, Kind::TToolBar};
    c.owner = owner;
    c.caption = caption;
    return c;
}

Component button(const char *name, const char *owner, const char *hint, const char *handlerName,
                 Handler handler, int tag = 0)
{
    Component c{name, Kind::TToolButton};
    c.owner = owner;
    c.hint = hint;
    c.handlerName = handlerName;
    c.handler = handler;
    c.tag = tag;
    return c;
}

Component dropButton(const char *name, const char *owner, const char *hint, const char *popup)
{
    Component c = button(name, owner, hint, "", nullptr);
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

Component box(const char *name, Kind kind, const char *owner, const char *hint, int width,
              const char *handlerName)
{
    Component c{name, kind};
    c.owner = owner;
    c.hint = hint;
    c.width = width;
    c.handlerName = handlerName;
    return c;
}

Component nonVisual(const char *name, Kind kind)
{
    return Component{name, kind};
}

QList<Component> buildDesign()
{
    QList<Component> d;
    d << Component{"MainMenu1", Kind::TMainMenu};

    d << menu("filemm", "MainMenu1", "Файл")
      << item("newm", "filemm", "Новый", "Ctrl+N", RUNS(newbClick))
      << item("openm", "filemm", "Открыть", "Ctrl+O", RUNS(openbClick))
      << item("savem", "filemm", "Сохранить", "Ctrl+S", RUNS(savebClick))
      << item("N2", "filemm", "Сохранить как", "Ctrl+W", RUNS(N2Click))
      << menuSeparator("N1", "filemm")
      << item("printm", "filemm", "Печать", "Ctrl+P", RUNS(printbClick))
      << menuSeparator("N24", "filemm")
      << item("exitm", "filemm", "Выход", "Shift+Esc", RUNS(exitmClick));

    d << menu("editmm", "MainMenu1", "Правка")
      << item("undom", "editmm", "Отменить", "Ctrl+Z", RUNS(undobClick))
      << item("redom", "editmm", "Вернуть", "Ctrl+Y", RUNS(redobClick))
      << menuSeparator("N28", "editmm")
      << item("copym", "editmm", "Копировать", "Ctrl+C", RUNS(copybClick))
      << item("cutm", "editmm", "Вырезать", "Ctrl+X", RUNS(cutbClick))
      << item("pastem", "editmm", "Вставить", "Ctrl+V", RUNS(pastebClick))
      << menuSeparator("N32", "editmm")
      << item("selallm", "editmm", "Выделить всё", "Ctrl+A", RUNS(selectallbClick))
      << item("delm", "editmm", "Удалить", "Shift+Del", RUNS(deletebClick))
      << menuSeparator("N35", "editmm")
      << item("replacem", "editmm", "Заменить", "Ctrl+R", RUNS(replacebClick))
      << item("gotom", "editmm", "Перейти", "Ctrl+G", RUNS(gotobClick))
      << hinted(item("findm", "editmm", "Найти", "Ctrl+Shift+F", RUNS(findmClick)));

    d << menu("pastemm", "MainMenu1", "Вставка")
      << item("datetimem", "pastemm", "Дата и время", "Ctrl+D", RUNS(datetimebClick))
      << item("filenamem", "pastemm", "Имя файла", "Ctrl+F", RUNS(filenamebClick))
      << item("ffilenamem", "pastemm", "Полное имя файла", "Ctrl+Alt+F", RUNS(fullfilenamebClick))
      << item("usernamem", "pastemm", "Имя пользователя", "Ctrl+U", RUNS(usernamebClick))
      << item("filem", "pastemm", "Файл", "Ctrl+B", RUNS(insfilebClick))
      << item("colorm", "pastemm", "Цвет", "Ctrl+Alt+O", RUNS(hexbClick))
      << menuSeparator("N52", "pastemm")
      << item("framem", "pastemm", "Фреймы", "Ctrl+K", RUNS(framebClick))
      << item("listm", "pastemm", "Списки", "Ctrl+L", RUNS(listbClick))
      << item("tablem", "pastemm", "Таблицы", "Ctrl+T", RUNS(tablebClick))
      << item("dbtablem", "pastemm", "Таблицы на основе БД", "Ctrl+Alt+T", RUNS(databClick));

    d << menu("formatmm", "MainMenu1", "Формат")
      << item("mcolorm", "formatmm", "Цвет", "Ctrl+Alt+C", RUNS(pagecolorbClick))
      << item("fontm", "formatmm", "Шрифт", "Ctrl+E", RUNS(fontcolorbClick))
      << item("numm", "formatmm", "Нумерация строк", "Ctrl+I", RUNS(numbClick))
      << item("revm", "formatmm", "Обратный порядок", "Ctrl+Alt+R", RUNS(revbClick))
      << item("delspm", "formatmm", "Удалить пробелы", "Ctrl+Alt+D", RUNS(delspacebClick))
      << item("htmlm", "formatmm", "HTML в текст", "Ctrl+H", RUNS(htmltextbClick))
      << item("chsm", "formatmm", "Изменение строк", "Ctrl+Alt+L", RUNS(changestrbClick))
      << menu("highlightm", "formatmm", "Подсветка")
      << item("Nom", "highlightm", "Нет", "", RUNS(NomClick), 10000)
      << menuSeparator("N302", "highlightm")
      << item("hhtmlm", "highlightm", "HTML", "", RUNS(NomClick), 10001)
      << item("hjsm", "highlightm", "JavaScript", "", RUNS(NomClick), 10003)
      << item("hphpm", "highlightm", "PHP", "", RUNS(NomClick), 10004)
      << item("hperlm", "highlightm", "Perl", "", RUNS(NomClick), 10005)
      << item("hvbsm", "highlightm", "VBScript", "", RUNS(NomClick), 10002);

    d << menu("viewmm", "MainMenu1", "Вид")
      << viewItem("panel1m", "Панель 1", RUNS(panel1mClick))
      << viewItem("panel2m", "Панель 2", RUNS(panel2mClick))
      << viewItem("panel3m", "Панель 3", RUNS(panel3mClick))
      << viewItem("mainpanelm", "Главная панель", RUNS(mainpanelmClick))
      << menuSeparator("N62", "viewmm")
      << viewItem("status1m", "Строка состояния 1", RUNS(status1mClick))
      << viewItem("status2m", "Строка состояния 2", RUNS(status2mClick));

    d << menu("servm", "MainMenu1", "Сервис")
      << item("runm", "servm", "Запуск", "Ctrl+J", RUNS(execbClick));

    d << menu("winsmm", "MainMenu1", "Окна")
      << item("cascm", "winsmm", "Каскадом", "Ctrl+F1", RUNS(cascmClick))
      << item("horzm", "winsmm", "Горизонтально", "Ctrl+F2", RUNS(horzmClick))
      << item("vertm", "winsmm", "Вертикально", "Ctrl+F3", RUNS(vertmClick))
      << item("closeallwm", "winsmm", "Закрыть все окна", "", RUNS(closeallwmClick));

    d << menu("infomm", "MainMenu1", "Справка")
      << item("helpm", "infomm", "Помощь", "F1", RUNS(helpbClick))
      << item("aboutm", "infomm", "О программе", "Ctrl+Q", RUNS(aboutbClick));

    d << menu("pluginmm", "MainMenu1", "Плагины");

    d << Component{"CoolBar1", Kind::TCoolBar};

    d << bar("ToolBar1", "CoolBar1", "Панель 1")
      << button("newb", "ToolBar1", "Новый", RUNS(newbClick))
      << button("openb", "ToolBar1", "Открыть", RUNS(openbClick))
      << button("saveb", "ToolBar1", "Сохранить", RUNS(savebClick))
      << button("printb", "ToolBar1", "Печать", RUNS(printbClick))
      << button("copyb", "ToolBar1", "Копировать", RUNS(copybClick))
      << button("cutb", "ToolBar1", "Вырезать", RUNS(cutbClick))
      << button("pasteb", "ToolBar1", "Вставить", RUNS(pastebClick))
      << button("selectallb", "ToolBar1", "Выделить всё", RUNS(selectallbClick))
      << button("deleteb", "ToolBar1", "Удалить", RUNS(deletebClick))
      << button("undob", "ToolBar1", "Отменить", RUNS(undobClick))
      << button("redob", "ToolBar1", "Вернуть", RUNS(redobClick))
      << button("replaceb", "ToolBar1", "Заменить", RUNS(replacebClick))
      << button("gotob", "ToolBar1", "Перейти к", RUNS(gotobClick))
      << button("datetimeb", "ToolBar1", "Дата и время", RUNS(datetimebClick))
      << button("filenameb", "ToolBar1", "Имя файла", RUNS(filenamebClick))
      << button("fullfilenameb", "ToolBar1", "Полное имя файла", RUNS(fullfilenamebClick))
      << button("pagecolorb", "ToolBar1", "Цвет", RUNS(pagecolorbClick))
      << button("fontcolorb", "ToolBar1", "Шрифт", RUNS(fontcolorbClick))
      << dropButton("templatesb", "ToolBar1", "Шаблоны", "PopupMenu1")
      << button("numb", "ToolBar1", "Нумерация", RUNS(numbClick))
      << button("revb", "ToolBar1", "Обратно", RUNS(revbClick))
      << button("delspaceb", "ToolBar1", "Удалить пробелы", RUNS(delspacebClick))
      << button("usernameb", "ToolBar1", "Ваше имя", RUNS(usernamebClick))
      << button("frameb", "ToolBar1", "Фрейм", RUNS(framebClick))
      << button("htmltextb", "ToolBar1", "HTML в текст", RUNS(htmltextbClick))
      << button("changestrb", "ToolBar1", "Изменить строки", RUNS(changestrbClick))
      << button("helpb", "ToolBar1", "Помощь", RUNS(helpbClick))
      << button("aboutb", "ToolBar1", "О программе", RUNS(aboutbClick));

    Component keycode{"keycodeb", Kind::TButton};
    keycode.owner = "ToolBar2";
    keycode.caption = "Код";
    keycode.hint = "Код";
    keycode.handlerName = "keycodebKeyDown";
    keycode.width = 32;
    keycode.height = 22;

    d << bar("ToolBar2", "CoolBar1", "Панель 2")
      << button("addb", "ToolBar2", "Добавить заготовку", RUNS(addbClick))
      << toolSeparator("ToolButton6", "ToolBar2")
      << box("colorb", Kind::TColorBox, "ToolBar2", "Выбор цвета", 98, "colorbSelect")
      << toolSeparator("sep", "ToolBar2")
      << button("execb", "ToolBar2", "Вызвать", RUNS(execbClick))
      << box("execcb", Kind::TComboBox, "ToolBar2", "Внесите название", 105, "")
      << toolSeparator("sep2", "ToolBar2")
      << keycode
      << button("boldb", "ToolBar2", "Полужирный", RUNS(tClick), 1)
      << button("itallicb", "ToolBar2", "Курсив", RUNS(tClick), 2)
      << button("underlineb", "ToolBar2", "Подчёркнутый", RUNS(tClick), 3)
      << button("strikeb", "ToolBar2", "Зачёркнутый", RUNS(tClick), 4)
      << button("leftb", "ToolBar2", "Левый", RUNS(tClick), 5)
      << button("centerb", "ToolBar2", "Центр", RUNS(tClick), 6)
      << button("rightb", "ToolBar2", "Правый", RUNS(tClick), 7)
      << button("justb", "ToolBar2", "По ширине", RUNS(tClick), 8)
      << dropButton("headerb", "ToolBar2", "Заголовки", "PopupMenu2")
      << button("listb", "ToolBar2", "Списки", RUNS(listbClick))
      << dropButton("formb", "ToolBar2", "Формы", "PopupMenu3")
      << button("tableb", "ToolBar2", "Создать таблицу", RUNS(tablebClick))
      << button("datab", "ToolBar2", "Генератор *таблиц на осное *баз данных", RUNS(databClick))
      << button("insfileb", "ToolBar2", "Вставить файл", RUNS(insfilebClick))
      << button("breakb", "ToolBar2", "Перенос строки", RUNS(breakbClick));

    d << bar("ToolBar3", "CoolBar1", "Панель 3")
      << box("esccb", Kind::TComboBox, "ToolBar3", "Esc-символы", 65, "esccbSelect")
      << toolSeparator("ToolButton4", "ToolBar3")
      << box("metacb", Kind::TComboBox, "ToolBar3", "Метатеги", 224, "metacbSelect")
      << toolSeparator("ToolButton2", "ToolBar3")
      << dropButton("caseb", "ToolBar3", "Регистр", "PopupMenu4")
      << toolSeparator("ToolButton3", "ToolBar3")
      << box("autocb", Kind::TComboBox, "ToolBar3", "Автотекст", 145, "autocbSelect")
      << button("addautob", "ToolBar3", "Вставить *новый автотекст", RUNS(addautobClick))
      << button("hexb", "ToolBar3", "Диалог выбора *цвета для *вставки в текст", RUNS(hexbClick))
      << toolSeparator("ToolButton1", "ToolBar3")
      << box("fcb", Kind::TComboBox, "ToolBar3", "Фильтры", 125, "fcbSelect");

    d << Component{"StatusBar2", Kind::TStatusBar} << Component{"StatusBar1", Kind::TStatusBar};

    d << Component{"PopupMenu1", Kind::TPopupMenu}
      << item("XHTML1", "PopupMenu1", "XHTML", "", RUNS(XHTML1Click))
      << item("HTML1", "PopupMenu1", "HTML", "", RUNS(HTML1Click))
      << item("WML1", "PopupMenu1", "WML", "", RUNS(WML1Click))
      << item("XSLStylesheet1", "PopupMenu1", "XSL Stylesheet", "", RUNS(XSLStylesheet1Click))
      << item("JavaScript1", "PopupMenu1", "JavaScript", "", RUNS(JavaScript1Click))
      << item("VBScript1", "PopupMenu1", "VBScript", "", RUNS(VBScript1Click))
      << item("PerlScript1", "PopupMenu1", "PerlScript", "", RUNS(PerlScript1Click))
      << item("PHP1", "PopupMenu1", "PHP", "", RUNS(PHP1Click))
      << item("N3", "PopupMenu1", "Ваш шаблон", "", RUNS(N3Click));

    d << Component{"PopupMenu2", Kind::TPopupMenu}
      << item("H1H11", "PopupMenu2", "<h1></h1>", "", RUNS(HClick), 1)
      << item("H2H21", "PopupMenu2", "<h2></h2>", "", RUNS(HClick), 2)
      << item("H3H31", "PopupMenu2", "<h3></h3>", "", RUNS(HClick), 3)
      << item("H4H41", "PopupMenu2", "<h4></h4>", "", RUNS(HClick), 4)
      << item("H5H51", "PopupMenu2", "<h5></h5>", "", RUNS(HClick), 5)
      << item("H6H61", "PopupMenu2", "<h6></h6>", "", RUNS(HClick), 6);

    d << Component{"PopupMenu3", Kind::TPopupMenu}
      << item("ext1", "PopupMenu3", "Text", "", RUNS(ext1Click))
      << item("Password1", "PopupMenu3", "Password", "", RUNS(Password1Click))
      << item("Checkbox1", "PopupMenu3", "Checkbox", "", RUNS(Checkbox1Click))
      << item("Radio1", "PopupMenu3", "Radio", "", RUNS(Radio1Click))
      << item("Submit1", "PopupMenu3", "Submit", "", RUNS(Submit1Click))
      << item("Reset1", "PopupMenu3", "Reset", "", RUNS(Reset1Click))
      << item("File1", "PopupMenu3", "File", "", RUNS(File1Click))
      << item("Hidden1", "PopupMenu3", "Hidden", "", RUNS(Hidden1Click))
      << item("Image1", "PopupMenu3", "Image", "", RUNS(Image1Click))
      << item("Button1", "PopupMenu3", "Button", "", RUNS(Button1Click))
      << menuSeparator("N7", "PopupMenu3")
      << item("Button2", "PopupMenu3", "Button", "", RUNS(Button2Click))
      << menuSeparator("N8", "PopupMenu3")
      << item("Select1", "PopupMenu3", "Select", "", RUNS(Select1Click))
      << item("Optgroup1", "PopupMenu3", "Optgroup", "", RUNS(Optgroup1Click))
      << item("Option1", "PopupMenu3", "Option", "", RUNS(Option1Click))
      << menuSeparator("N9", "PopupMenu3")
      << item("extarea1", "PopupMenu3", "Textarea", "", RUNS(extarea1Click))
      << menuSeparator("N10", "PopupMenu3")
      << item("Label1", "PopupMenu3", "Label", "", RUNS(Label1Click));

    d << Component{"PopupMenu4", Kind::TPopupMenu}
      << item("N16", "PopupMenu4", "С большой буквы", "", RUNS(N16Click))
      << item("N17", "PopupMenu4", "Большие буквы", "", RUNS(N17Click))
      << item("N18", "PopupMenu4", "Маленькие буквы", "", RUNS(N18Click))
      << item("N19", "PopupMenu4", "Случайный регистр", "", RUNS(N19Click))
      << item("RusLat1", "PopupMenu4", "Rus <---> Lat", "", RUNS(RusLat1Click))
      << item("LatRus1", "PopupMenu4", "Lat <---> Rus", "", RUNS(LatRus1Click))
      << item("N20", "PopupMenu4", "Инвертировать", "", RUNS(N20Click))
      << item("N22", "PopupMenu4", "Транслит", "", RUNS(N22Click))
      << item("N23", "PopupMenu4", "Детранслит", "", RUNS(N23Click));

    d << Component{"traymenu", Kind::TPopupMenu}
      << item("N11", "traymenu", "Свернуть", "", RUNS(N11Click))
      << item("N12", "traymenu", "Нормально", "", RUNS(N12Click))
      << item("N13", "traymenu", "Развернуть", "", RUNS(N13Click));

    Component newAction{"New", Kind::TAction};
    newAction.caption = "New";
    newAction.handlerName = "NewExecute";
    newAction.handler = &TForm1::NewExecute;
    d << Component{"ActionList1", Kind::TAction} << newAction;

    for (const char *name : {"OpenDialog", "SaveDialog", "PrintDialog1", "SynEditPrint1", "OpenDialog1",
                             "OpenDialog2", "colord", "fontd", "ColorDialog1", "ReplaceDialog1"})
        d << nonVisual(name, Kind::TDialog);
    d << nonVisual("Timer1", Kind::TTimer);
    return d;
}

#undef RUNS
#undef LATER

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
    if (!component.handler)
        return QString();
    for (const Component &c : frameDesign())
        if (c.kind == Kind::TMenuItem && c.handler == component.handler && c.tag == component.tag && *c.shortcut)
            return QString::fromLatin1(c.shortcut);
    return QString();
}

const char *commandImage(const Component &c)
{
    // Keyed by the handler (tags set the wrappers apart), so a command's menu
    // item and tool button always show the same image. The View items show
    // their check marks instead; popup-menu items show none.
    static const QHash<QString, const char *> byCommand = {
        {"newbClick", "document-new"},
        {"openbClick", "document-open"},
        {"savebClick", "document-save"},
        {"N2Click", "document-save-as"},
        {"printbClick", "document-print"},
        {"exitmClick", "application-exit"},
        {"undobClick", "edit-undo"},
        {"redobClick", "edit-redo"},
        {"copybClick", "edit-copy"},
        {"cutbClick", "edit-cut"},
        {"pastebClick", "edit-paste"},
        {"selectallbClick", "edit-select-all"},
        {"deletebClick", "edit-delete"},
        {"replacebClick", "edit-find-replace"},
        {"gotobClick", "go-jump"},
        {"findmClick", "edit-find"},
        {"datetimebClick", "x-office-calendar"},
        {"filenamebClick", "text-x-generic"},
        {"fullfilenamebClick", "folder"},
        {"usernamebClick", "quillstone-user-name"},
        {"insfilebClick", "insert-text"},
        {"hexbClick", "color-picker"},
        {"framebClick", "quillstone-frameset"},
        {"listbClick", "format-list-unordered"},
        {"tablebClick", "insert-table"},
        {"databClick", "x-office-spreadsheet"},
        {"pagecolorbClick", "format-fill-color"},
        {"fontcolorbClick", "dialog-text-and-font"},
        {"numbClick", "format-list-ordered"},
        {"revbClick", "quillstone-reverse"},
        {"delspacebClick", "edit-clear"},
        {"htmltextbClick", "quillstone-strip-tags"},
        {"changestrbClick", "format-indent-more"},
        {"NomClick", "format-text-code"},
        {"execbClick", "system-run"},
        {"cascmClick", "window-duplicate"},
        {"horzmClick", "view-split-top-bottom"},
        {"vertmClick", "view-split-left-right"},
        {"closeallwmClick", "window-close"},
        {"helpbClick", "help-contents"},
        {"aboutbClick", "help-about"},
        {"addbClick", "document-new-from-template"},
        {"breakbClick", "quillstone-line-break"},
        {"addautobClick", "list-add"},
        {"N22Click", "quillstone-transliterate"},
        {"N23Click", "quillstone-transliterate"},
    };
    static const char *const wrappers[] = {
        "format-text-bold",    "format-text-italic",    "format-text-underline", "format-text-strikethrough",
        "format-justify-left", "format-justify-center", "format-justify-right",  "format-justify-fill",
    };
    static const QHash<QString, const char *> byName = {
        {"templatesb", "quillstone-template"},   {"headerb", "quillstone-heading"},
        {"formb", "quillstone-form"},            {"caseb", "format-text-capitalize"},
        {"highlightm", "format-text-code"},
    };
    const QString handler = QLatin1String(c.handlerName);
    if (handler == QLatin1String("tClick") && c.tag >= 1 && c.tag <= 8)
        return wrappers[c.tag - 1];
    if (auto it = byCommand.find(handler); it != byCommand.end())
        return *it;
    return byName.value(QLatin1String(c.name), "");
}
