#include "app/optionitems.h"

#include "app/formbuilder.h"
#include "app/formdesign.h"
#include "platform/settings.h"

#include <QAction>

using namespace platform;

namespace app {

OptionItems::OptionItems(const FrameComponents &parts)
{
    for (const Component &c : frameDesign()) {
        if (!*c.optionKey)
            continue;
        const QString name = QLatin1String(c.name);
        options_.insert(name, {parts.actions.value(name), QLatin1String(c.optionSection), QLatin1String(c.optionKey)});
    }
}

void OptionItems::read(const Settings &settings)
{
    for (const Option &option : std::as_const(options_))
        option.action->setChecked(settings.boolean(option.section, option.key, option.action->isChecked()));
}

bool OptionItems::isOn(const QString &item) const
{
    const Option option = options_.value(item);
    return option.action && option.action->isChecked();
}

void OptionItems::write(const Settings &settings, const QString &item) const
{
    const Option option = options_.value(item);
    if (option.action)
        settings.writeBool(option.section, option.key, option.action->isChecked());
}

} // namespace app
