#include "app/recentmenu.h"

#include "app/recentfiles.h"
#include "app/tform1.h"
#include "platform/seams.h"
#include "platform/settings.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using namespace platform;

namespace app {

RecentMenu::RecentMenu(TForm1 &frame, QMenu &menu, const System &system)
    : QObject(&frame), frame_(frame), menu_(menu), system_(system)
{
    menu_.setToolTipsVisible(true);
    connect(&menu_, &QMenu::aboutToShow, this, &RecentMenu::rebuild);
}

void RecentMenu::rebuild()
{
    qDeleteAll(entries_);
    entries_.clear();
    const QStringList files = recentfiles::read(Settings(system_.folders()));
    if (files.isEmpty())
        return;
    QAction *first = menu_.actions().value(0);
    for (int i = 0; i < files.size(); ++i) {
        const QString name = QFileInfo(files[i]).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Access keys 1 to 9, then 0 for the tenth.
        auto *entry = new QAction(QStringLiteral("&%1 %2").arg((i + 1) % 10).arg(name), &menu_);
        entry->setToolTip(files[i]);
        entry->setStatusTip(files[i]);
        connect(entry, &QAction::triggered, &frame_, [this, file = files[i]] { frame_.RecentClick(file); });
        menu_.insertAction(first, entry);
        entries_.append(entry);
    }
    entries_.append(menu_.insertSeparator(first));
}

} // namespace app
