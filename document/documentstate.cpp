#include "document/documentstate.h"

#include <QFileInfo>

using namespace platform;

namespace document {

void DocumentState::setCaption(const QString &title)
{
    caption = title;
    file = QFileInfo(title).absoluteFilePath();
}

QString DocumentState::saveTarget() const
{
    // A caption of five characters or fewer (New1 to New99) names no file
    // yet, so Save asks for one; neither has a window any claim on a file
    // that did not load into it.
    if (caption.size() <= 5 || notLoaded)
        return QString();
    return file;
}

QString DocumentState::pageFile() const
{
    if (!DocumentPath.isEmpty())
        return QFileInfo(DocumentPath).absoluteFilePath();
    if (notLoaded)
        return file;
    return saveTarget();
}

} // namespace document
