// Opens a file in the whole program's frame under X11, as Open does, and
// prints the time it took ("open_ms N"); then keeps answering for a while, so
// that a screen reader beside it can read back what the load told it. The
// file comes in the environment: the frame opens the first argument itself.
//   QS_OPEN=FILE x11_openlarge [ANSWER_MS]
#include "benchprogram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString file = qEnvironmentVariable("QS_OPEN");
    if (file.isEmpty())
        return 2;
    const int answerMs = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    BenchProgram program;
    if (!QTest::qWaitForWindowExposed(&program.frame))
        return 1;
    QElapsedTimer clock;
    clock.start();
    const bool opened = program.frame.OpenDocument(file);
    const double ms = clock.nsecsElapsed() / 1e6;
    std::printf("open_ms %.1f\n", ms);
    std::fflush(stdout);
    QTest::qWait(answerMs);
    return opened ? 0 : 1;
}
