// The floor of the key-latency benchmark: the bare editor control with its
// change notices off, holding the same document (lines ending with LF) in a
// window of the frame's size. The control's own accessible object counts the
// characters from the start of the text on every screen update; the floor
// has a plain widget accessible in its place, which does nothing then.
//   x11_bare_editor FILE
#include <Qsci/qsciscintilla.h>

#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QByteArray text = file.readAll();
    text.replace("\r\n", "\n");
    // Asked for the control's own class, before the base class the control's
    // factory answers for.
    QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
        if (className == QLatin1String("QsciScintilla") && object->isWidgetType())
            return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::EditableText);
        return nullptr;
    });
    QMainWindow window;
    auto *control = new QsciScintilla;
    control->setUtf8(true);
    control->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
    control->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()),
                           text.constData());
    window.setCentralWidget(control);
    window.resize(704, 480);
    window.show();
    control->setFocus();
    return app.exec();
}
