// The frame's plug-in menu: the scan of the program folder at creation, one
// item per plug-in library, and the click that runs a library on the active
// document.

#include "app/tform1.h"

#include "app/icons.h"
#include "document/editor/editor.h"
#include "document/file/loadlimits.h"
#include "document/tform2.h"
#include "markup/generators.h"
#include "platform/messages.h"
#include "platform/seams.h"
#include "platform/settings.h"
#include "recovery/recoveryjournal.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>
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
    void replaceSelection(const QString &text) override
    {
        if (document_)
            document_->memo1()->ReplaceSelection(text);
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
    pluginCaptions_.clear();
    plugins_.emplace(seams_.system.programFolder());
    for (const QString &fileName : plugins_->findPluginFiles())
        AddPlugin(fileName);
}

void TForm1::AddPlugin(const QString &fileName)
{
    if (!plugins_)
        return;
    // The caption is the plug-in's own; no language file names it.
    const std::optional<QString> caption = plugins_->load(fileName);
    if (!caption)
        return;
    const int index = int(PluginFiles.size());
    PluginFiles.append(fileName);
    pluginCaptions_.append(*caption);
    auto *item = new QAction(*caption, this);
    connect(item, &QAction::triggered, this, [this, index] { PluginClick(index); });
    parts_.menus.value(QStringLiteral("pluginmm"))->addAction(item);
    item->setIcon(pluginIcon());
}

void TForm1::PluginClick(int index)
{
    TForm2 *document = ActiveDocument();
    if (!document || !plugins_ || index < 0 || index >= PluginFiles.size())
        return;
    const QString file = PluginFiles.at(index);
    // Every unsaved document goes to the journal before each call: a plug-in
    // that crashes or ends the program ends it without Exit's care.
    DocumentForPlugin text(
        document, [this] { journal_->writeBeforeRisk(); },
        [this, index, file] {
            const Settings settings(seams_.system.folders());
            seams_.dialogs.error(readMessage(settings, Message::PluginTooLarge)
                                     .arg(pluginCaptions_.value(index), plugins_->pathOf(file),
                                          QString::number(markup::kMaxGeneratedCharacters),
                                          QString::number(loadlimits::kLongestLine >> 20)));
        });
    plugins_->run(file, QCoreApplication::instance(), text);
}

} // namespace app
