#include "app/lastsession.h"

#include "platform/settings.h"

using namespace platform;

namespace app {

namespace lastsession {

namespace {

const QString kSection = QStringLiteral("SESSION");

QString keyOf(const char *name, int index)
{
    return QLatin1String(name) + QString::number(index + 1);
}

} // namespace

LastSession read(const Settings &settings)
{
    LastSession session;
    const int active = settings.integer(kSection, QStringLiteral("Active"), 0) - 1;
    for (int i = 0;; ++i) {
        const QString file = settings.text(kSection, keyOf("File", i), QString());
        if (file.isEmpty())
            break;
        session.documents.append({file, qMax(1, settings.integer(kSection, keyOf("Line", i), 1))});
    }
    if (active >= 0 && active < session.documents.size())
        session.active = active;
    return session;
}

void write(const Settings &settings, const LastSession &session)
{
    // The documents of a longer session before are emptied, so that the
    // file says only what counts; an empty File always ends the list.
    const int before = int(read(settings).documents.size());
    const int count = int(session.documents.size());
    QList<std::pair<QString, QString>> values{{QStringLiteral("Active"), QString::number(session.active + 1)}};
    for (int i = 0; i <= qMax(count, before); ++i) {
        const bool kept = i < count;
        values.append({keyOf("File", i), kept ? session.documents[i].file : QString()});
        values.append({keyOf("Line", i), kept ? QString::number(session.documents[i].caretLine) : QString()});
    }
    settings.writeTexts(kSection, values);
}

} // namespace lastsession

} // namespace app
