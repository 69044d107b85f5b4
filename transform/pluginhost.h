#pragma once
// The plug-in host: finds the plug-in libraries of its folder, loads each at
// start-up for the rest of the run, and runs one against the active document
// at a click. Texts cross to a plug-in zero-terminated, in Windows-1251, or
// in UTF-8 for a library that declares interface version 2.

#include "transform/textstream.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace transform {

namespace pluginhost {

// What a plug-in reaches of the active document.
class PluginDocument {
public:
    virtual ~PluginDocument() = default;
    // The selection, its lines joined by CR LF; empty when nothing is selected.
    virtual QString selectedText() const = 0;
    // Replaces the selection (or inserts at the caret; an empty result deletes
    // it) with what the conversion makes of it, as PieceConversion says; the
    // conversion may run on a thread of its own. False when the person
    // cancelled: nothing was replaced.
    virtual bool convertSelection(const PieceConversion &conversion) = 0;
    // Adds the text as a new last line.
    virtual void appendLine(const QString &line) = 0;

    // The most a text of the plug-in's may hold to be taken: characters in
    // all, and bytes of one line as the plug-in wrote it.
    virtual qint64 largestText() const = 0;
    virtual qint64 longestLine() const = 0;
    // A text of the plug-in's was over those limits: it is dropped, and the
    // click ends there.
    virtual void refusedAsTooLarge() = 0;
    // Before each call into the plug-in: one that crashes, aborts or ends the
    // program takes nothing with it that is not put in safety by then.
    virtual void beforeCall() = 0;
};

class PluginHost {
public:
    // The folder is made absolute now: the current folder moves with the
    // file dialogs, and a library is only ever loaded by its full path.
    explicit PluginHost(const QString &folder);

    // The names of the folder's entries that end in ".splu", entries of every
    // kind (hidden ones and directories too), sorted by name.
    QStringList findPluginFiles() const;

    // The start-up load of a library of the folder, by its bare file name,
    // which lasts for the run. The caption its PluginName gives (a null
    // result is empty), or nullopt when it does not load or lacks PluginName.
    std::optional<QString> load(const QString &fileName) const;

    // One click: loads the library again, calls PluginExec with the
    // application pointer, ShellExec, ConvertStr and StrAdd, those it has, in
    // that order, and releases that load. False, with nothing called, when it
    // does not load. An exception out of a plug-in ends the click there, and
    // so does a text over the document's limits or a cancel while ConvertStr
    // runs. ConvertStr runs on a thread of its own (convertSelection), the
    // others on the calling thread.
    bool run(const QString &fileName, void *application, PluginDocument &document) const;

    // The library's full path, or empty for a name that is not a bare name.
    QString pathOf(const QString &fileName) const;

private:
    QString folder_;
};

} // namespace pluginhost

} // namespace transform
