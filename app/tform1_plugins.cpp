// The frame's plug-in menu: the scan of the plug-in folders at creation, one
// item per plug-in library, and the click that runs a library on the active
// document.

#include "app/tform1.h"

#include "app/icons.h"
#include "document/editor/editor.h"
#include "document/file/loadlimits.h"
#include "document/file/textwork.h"
#include "document/tform2.h"
#include "markup/generators.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "recovery/recoveryjournal.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <functional>

using namespace platform;
using namespace transform;
using namespace document;

namespace app {

namespace {

// The active document as a plug-in reaches it. A plug-in may keep the
// event loop running (a window of its own); should the document close
// meanwhile, what is left of the click does nothing.
class DocumentForPlugin : public pluginhost::PluginDocument {
public:
    DocumentForPlugin(TForm2 *document, std::function<void()> keepUnsaved, std::function<void()> tooLarge)
        : document_(document), keepUnsaved_(std::move(keepUnsaved)), tooLarge_(std::move(tooLarge))
    {
    }

    QString selectedText() const override { return document_ ? document_->memo1()->selectedText() : QString(); }
    bool convertSelection(const PieceConversion &conversion) override
    {
        return document_ && textwork::convertSelection(*document_->memo1(), conversion);
    }
    void appendLine(const QString &line) override
    {
        if (document_)
            document_->memo1()->appendLine(line);
    }
    // What a generator may put in, and the lines the editor lays out.
    qint64 largestText() const override { return markup::kMaxGeneratedCharacters; }
    qint64 longestLine() const override { return loadlimits::kLongestLine; }
    void refusedAsTooLarge() override { tooLarge_(); }
    void beforeCall() override { keepUnsaved_(); }

private:
    QPointer<TForm2> document_;
    std::function<void()> keepUnsaved_;
    std::function<void()> tooLarge_;
};

} // namespace

void TForm1::scanPlugins()
{
    PluginFiles.clear();
    pluginFolderOf_.clear();
    pluginCaptions_.clear();
    pluginFolders_.clear();
    const ProgramFolders folders = seams_.system.folders();
    pluginFolders_.emplace_back(folders.data);
    if (!folders.userPlugins.isEmpty())
        pluginFolders_.emplace_back(folders.userPlugins);
    // A file of a later folder named like one of an earlier folder is not
    // read: the installed plug-in keeps its name.
    QSet<QString> seen;
    for (int folder = 0; folder < int(pluginFolders_.size()); ++folder) {
        for (const QString &fileName : pluginFolders_[folder].findPluginFiles()) {
            if (seen.contains(fileName))
                continue;
            seen.insert(fileName);
            AddPlugin(folder, fileName);
        }
    }
}

void TForm1::AddPlugin(int folder, const QString &fileName)
{
    if (folder < 0 || folder >= int(pluginFolders_.size()))
        return;
    // The caption is the plug-in's own; no language file names it.
    const std::optional<QString> caption = pluginFolders_[folder].load(fileName);
    if (!caption)
        return;
    const int index = int(PluginFiles.size());
    PluginFiles.append(fileName);
    pluginFolderOf_.append(folder);
    pluginCaptions_.append(*caption);
    auto *item = new QAction(*caption, this);
    connect(item, &QAction::triggered, this, [this, index] { PluginClick(index); });
    parts_.menus.value(QStringLiteral("pluginmm"))->addAction(item);
    item->setIcon(pluginIcon());
}

void TForm1::PluginClick(int index)
{
    TForm2 *document = ActiveDocument();
    if (!document || index < 0 || index >= PluginFiles.size())
        return;
    const QString file = PluginFiles.at(index);
    const transform::pluginhost::PluginHost &host = pluginFolders_[pluginFolderOf_.at(index)];
    // Every unsaved document goes to the journal before each call: a plug-in
    // that crashes or ends the program ends it without Exit's care.
    DocumentForPlugin text(
        document, [this] { journal_->writeBeforeRisk(); },
        [this, index, file, &host] {
            const Settings settings(seams_.system.folders());
            seams_.dialogs.error(readMessage(settings, Message::PluginTooLarge)
                                     .arg(pluginCaptions_.value(index), host.pathOf(file),
                                          QString::number(markup::kMaxGeneratedCharacters),
                                          QString::number(loadlimits::kLongestLine >> 20)));
        });
    host.run(file, QCoreApplication::instance(), text);
}

} // namespace app
