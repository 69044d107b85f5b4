// The frame's plug-in menu: the scan of the plug-in folders at creation, one
// item per plug-in library, and the click that runs a library on the active
// document.

#include "app/tform1.h"

#include "app/icons.h"
#include "document/editor.h"
#include "document/tform2.h"
#include "platform/seams.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
#include <QSet>

using namespace platform;
using namespace markup;
using namespace transform;
using namespace document;

namespace app {

namespace {

// The active document as a plug-in reaches it. A plug-in may keep the
// event loop running (a window of its own); should the document close
// meanwhile, what is left of the click does nothing.
class DocumentForPlugin : public pluginhost::PluginDocument {
public:
    explicit DocumentForPlugin(TForm2 *document) : document_(document) {}

    QString selectedText() const override { return document_ ? document_->Memo1->selectedText() : QString(); }
    void replaceSelection(const QString &text) override
    {
        if (document_)
            document_->Memo1->ReplaceSelection(text);
    }
    void appendLine(const QString &line) override
    {
        if (document_)
            document_->Memo1->appendLine(line);
    }

private:
    QPointer<TForm2> document_;
};

} // namespace

void TForm1::scanPlugins()
{
    PluginFiles.clear();
    pluginFolderOf_.clear();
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
    DocumentForPlugin text(document);
    pluginFolders_[pluginFolderOf_.at(index)].run(PluginFiles.at(index), QCoreApplication::instance(), text);
}

} // namespace app
