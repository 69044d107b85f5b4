// Floor of the start-up benchmark: a bare editor control with the HTML
// lexer and a line-number margin in a window of the frame's size. With
// QS_QUIT_WHEN_IDLE=1 it quits once shown and idle.
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *control = new QsciScintilla;
    control->setUtf8(true);
    control->setLexer(new QsciLexerHTML(control));
    control->setMarginType(0, QsciScintilla::NumberMargin);
    control->setMarginWidth(0, QStringLiteral("000"));
    window.setCentralWidget(control);
    window.resize(704, 480);
    window.show();
    if (qEnvironmentVariableIntValue("QS_QUIT_WHEN_IDLE") == 1)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
