#include "app/editoroptions.h"

#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "document/editor/editor.h"
#include "platform/settings.h"

#include <QAction>

using namespace platform;

namespace app {

EditorOptions::EditorOptions(QObject *parent, const FrameComponents &parts) : QObject(parent)
{
    for (const Component &c : frameDesign())
        if (*c.optionKey)
            options_.append({QLatin1String(c.optionSection), QLatin1String(c.optionKey),
                             parts.actions.value(QLatin1String(c.name)), c.checked});
}

void EditorOptions::read(const Settings &settings)
{
    for (const Option &option : std::as_const(options_))
        option.item->setChecked(settings.boolean(option.section, option.key, option.designed));
}

void EditorOptions::write(const Settings &settings) const
{
    for (const Option &option : options_)
        settings.writeBool(option.section, option.key, option.item->isChecked());
}

bool EditorOptions::isOn(const char *key) const
{
    for (const Option &option : options_)
        if (option.key == QLatin1String(key))
            return option.item->isChecked();
    return false;
}

void EditorOptions::applyTo(document::Editor &editor) const
{
    editor.setTagSuggestions(isOn(kSuggestTags));
    editor.setTagClosing(isOn(kCloseTags));
}

} // namespace app
