// The frame's generators: a list and a table from the counts the person
// types, and a table from a Paradox, dBASE, CSV or SQLite table (Table1,
// through OpenDialog2).

#include "app/tform1.h"

#include "app/filefilters.h"
#include "document/file/workprogress.h"
#include "markup/generators.h"
#include "markup/table.h"
#include "markup/tableerror.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "platform/textlines.h"

#include <QFileInfo>

using namespace platform;
using namespace markup;
using namespace document;

namespace app {

namespace {

// Runs longer than this show the progress dialog.
constexpr std::chrono::milliseconds kProgressDelay(500);

// The extension .db stands in both the first filter and the SQLite one, so the chosen filter
// settles nothing about the format: only the path goes on to Table1.
FileDialogRequest openDialog2Request(const Settings &settings, const QString &lastFile)
{
    FileDialogRequest request;
    // Linux names are case-sensitive; tables often come with upper-case ones.
    request.filters = {
        dialogFilter(readMessage(settings, Message::FilterTables), QStringLiteral("*.[dD][bB][fF] *.[dD][bB]")),
        dialogFilter(readMessage(settings, Message::CsvTables),
                     QStringLiteral("*.[cC][sS][vV] *.[tT][sS][vV] *.[tT][xX][tT]")),
        dialogFilter(readMessage(settings, Message::SqliteDatabases),
                     QStringLiteral("*.[sS][qQ][lL][iI][tT][eE] *.[sS][qQ][lL][iI][tT][eE]3 *.[dD][bB]3 *.[dD][bB]"))};
    request.defaultSuffix = QStringLiteral("dbf");
    request.initialFile = lastFile;
    return request;
}

// The source is what the person can recognise: the typed parameters for a list or plain table, the
// file path for a database table. All three values go in through one arg call, so a source that
// itself contains "%2" is not taken for a place marker.
void reportTooLarge(const Seams &seams, const QString &source)
{
    seams.dialogs.error(readMessage(Settings(seams.system.folders()), Message::GeneratedTooLarge)
                            .arg(source, QString::number(markup::kMaxGeneratedLines),
                                 QString::number(markup::kMaxGeneratedCharacters)));
}

} // namespace

std::optional<QString> TForm1::askGenerator(Message prompt, Message caption)
{
    const Settings settings(seams_.system.folders());
    return seams_.dialogs.inputBox(readMessage(settings, caption), readMessage(settings, prompt));
}

// Runs the generator to its end before the document is touched, so a failed run leaves the
// selection as it was. No value inserts nothing, while an empty text is still passed to
// insertText.
void TForm1::insertGenerated(const QString &source, const std::function<std::optional<QString>()> &generate)
{
    try {
        if (const std::optional<QString> text = generate(); text && ActiveDocument())
            insertText(*text);
    } catch (const markup::GeneratedTooLarge &) {
        reportTooLarge(seams_, source);
    } catch (const std::bad_alloc &) {
        // Memory can run out before the generator reaches its own limit; the person is told the
        // same in both cases.
        reportTooLarge(seams_, source);
    }
}

void TForm1::listbClick()
{
    if (!ActiveDocument())
        return;
    // Cancelling and confirming an empty box come to the same thing: the generator runs on an
    // empty line.
    const QString parameters = askGenerator(Message::List, Message::Listcap).value_or(QString());
    insertGenerated(parameters, [&] { return markup::listText(parameters); });
}

void TForm1::tablebClick()
{
    const QString parameters = askGenerator(Message::Table, Message::Tablecap).value_or(QString());
    insertGenerated(parameters, [&] { return markup::tableText(parameters); });
}

void TForm1::databClick()
{
    // A cancelled box gives the empty line: no alignment, the table's own order.
    const QString parameters = askGenerator(Message::DBTable, Message::DBTablecap).value_or(QString());
    // The typed line has two parts around a backslash: of "right\NAME", "right" goes to the
    // generator as the alignment and "NAME" to Table1 as the index fields.
    const QString alignment = textlines::TextBefore(parameters, QLatin1Char('\\'));
    const QString indexFields = textlines::TextAfter(parameters, QLatin1Char('\\'));
    // Table1 lives on between clicks and is not closed after reading, so the previous table is
    // closed here, even if the dialog is then cancelled.
    Table1->close();
    const Settings settings(seams_.system.folders());
    const std::optional<QString> chosen = seams_.dialogs.openFile(openDialog2Request(settings, openDialog2File_));
    if (!chosen)
        return;
    // A relative name has to be resolved before the current folder changes below.
    const QString file = QFileInfo(*chosen).absoluteFilePath();
    openDialog2File_ = file;
    seams_.system.setCurrentFolder(QFileInfo(file).absolutePath());
    Table1->setModuleFolder(seams_.system.folders().modules);
    // The chooser reads the settings anew when called: Table1 may hold it beyond this method,
    // where a reference to the local settings would dangle.
    Table1->setTableChooser([this](const QStringList &tables) {
        return seams_.dialogs.chooseFromList(readMessage(Settings(seams_.system.folders()), Message::ChooseTable),
                                             tables);
    });
    // Table errors end inside this function; anything else, such as std::bad_alloc, passes on to
    // insertGenerated.
    insertGenerated(file, [&]() -> std::optional<QString> {
        try {
            Table1->setTableName(file);
            Table1->open();
            Table1->setIndexFieldNames(indexFields);
            // The record count needs the table open. As a local of the try block, the progress
            // object is gone before a handler shows its box or the text is inserted.
            WorkProgress progress(this, file, Table1->recordCount(), kProgressDelay);
            return markup::databaseTableText(*Table1, alignment,
                                             [&](qint64 done, qint64) { return progress.step(done); });
        } catch (const TableReaderMissing &missing) {
            seams_.dialogs.error(readMessage(settings, Message::NoSqlite).arg(missing.module(), missing.reason()));
            return std::nullopt;
        } catch (const TableError &) {
            return std::nullopt; // no table, no such index, a damaged file: nothing to say
        }
    });
}

} // namespace app
