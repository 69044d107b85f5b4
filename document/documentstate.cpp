#include "document/documentstate.h"

#include <QFileInfo>

using namespace platform;

namespace document {

DocumentState DocumentState::loaded(const QString &title, const DocumentFormat &fileFormat, const FileStamp &fileStamp)
{
    DocumentState state(title);
    state.format = fileFormat;
    state.stamp = fileStamp;
    return state;
}

DocumentState DocumentState::loadFailed(const QString &title)
{
    DocumentState state(title);
    state.notLoaded = true;
    return state;
}

DocumentState DocumentState::savedAs(const QString &chosenFile, const DocumentFormat &fileFormat,
                                     const FileStamp &fileStamp)
{
    DocumentState state = loaded(chosenFile, fileFormat, fileStamp);
    state.DocumentPath = chosenFile;
    return state;
}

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

bool DocumentState::fileChangedOnDisk() const
{
    const QString target = saveTarget();
    if (!stamp || target.isEmpty())
        return false;
    const FileStamp now = FileStamp::of(target);
    return now.exists && now != *stamp;
}

} // namespace document
