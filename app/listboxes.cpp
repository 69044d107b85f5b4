#include "app/listboxes.h"

#include "app/formbuilder.h"
#include "platform/fileerror.h"
#include "platform/filekind.h"
#include "platform/textfile.h"

#include <QComboBox>
#include <optional>

using namespace platform;

namespace app {

namespace {

// The list files and their boxes, in the order they are loaded.
struct ListFile {
    const char *file;
    const char *box;
    bool written; // on a confirmed close
};
constexpr ListFile kListFiles[] = {
    {"Lists/metatags.txt", "metacb", false},
    {"Lists/escapesymbols.txt", "esccb", false},
    {"Lists/execs.txt", "execcb", true},
    {"Lists/autos.txt", "autocb", true},
};

} // namespace

ListBoxes::ListBoxes(const FrameComponents &parts)
{
    for (const ListFile &file : kListFiles)
        lists_.append({QLatin1String(file.file), parts.boxes.value(QLatin1String(file.box)), file.written});
}

void ListBoxes::load(const QString &folder)
{
    std::optional<FileError> failure;
    for (List &list : lists_) {
        const QString path = folder + list.file;
        if (!existsAsNonFolder(path))
            continue;
        try {
            const TextFileLines read = readTextFileLines(path);
            list.box->clear();
            list.box->addItems(read.lines);
            list.codePage = read.codePage;
            if (list.box->count() > 0)
                list.box->setCurrentIndex(0);
        } catch (const FileError &e) {
            list.read = false;
            if (!failure)
                failure = e;
        }
    }
    if (failure)
        throw *failure;
}

void ListBoxes::save(const QString &folder)
{
    for (List &list : lists_) {
        if (!list.written || !list.read)
            continue;
        QStringList entries;
        for (int i = 0; i < list.box->count(); ++i)
            entries.append(list.box->itemText(i));
        list.codePage = writeListFile(folder + list.file, entries, list.codePage);
    }
}

void ListBoxes::addOnce(QComboBox &box, const QString &text)
{
    for (int i = 0; i < box.count(); ++i)
        if (box.itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return;
    box.addItem(text);
}

} // namespace app
