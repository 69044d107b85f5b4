// Termination signals come to the interface thread as a Qt signal while the
// object lives, and get their default action back when it goes.

#include "platform/terminationsignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

using namespace platform;

namespace {

bool hasDefaultAction(int signalNumber)
{
    struct sigaction current = {};
    ::sigaction(signalNumber, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

} // namespace

class TerminationSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void eachSignalArrivesOnce_data();
    void eachSignalArrivesOnce();
    void twoAtOnceBothArrive();
};

void TerminationSignalsTest::eachSignalArrivesOnce_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TerminationSignalsTest::eachSignalArrivesOnce()
{
    QFETCH(int, signalNumber);
    {
        TerminationSignals termination;
        QSignalSpy spy(&termination, &TerminationSignals::arrived);
        QVERIFY(!hasDefaultAction(signalNumber));
        QCOMPARE(::raise(signalNumber), 0);   // the test lives on: the signal was taken
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), signalNumber);
        QTest::qWait(20);
        QCOMPARE(spy.size(), 1);
    }
    QVERIFY(hasDefaultAction(signalNumber));
}

void TerminationSignalsTest::twoAtOnceBothArrive()
{
    TerminationSignals termination;
    QSignalSpy spy(&termination, &TerminationSignals::arrived);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(spy[0].first().toInt(), int(SIGHUP));
    QCOMPARE(spy[1].first().toInt(), int(SIGTERM));
}

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_platform_terminationsignals.moc"
