#include "document/previewloader.h"

#include "document/pagepreview.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>

// Qt's hook for the context every OpenGL context of the program shares with,
// the one the application object makes at start-up for a program linked with
// the browser engine.

Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

using namespace platform;

namespace document {

namespace {

// The browser engine draws through a context it shares with the windows.
// Made here, before the engine is loaded, as the application object would
// have made it at start-up; where the platform has no OpenGL, creating it
// fails and the engine draws without it, as it would then anyway.
void shareGraphicsContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

} // namespace

LoadedPreviewModule loadPreviewModule(const QString &moduleFolder)
{
    const QString path = moduleFolder + QStringLiteral("quillstone-preview.so");
    // Before the engine is loaded; a context made once stays.
    if (QFileInfo(path).isFile())
        shareGraphicsContext();
    return loadModule<PreviewModule>(path, QStringLiteral("The file is no preview module of this program."));
}

} // namespace document
