#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C in the terminal that
// started the program) delivered on the interface thread as a Qt signal, so
// the program can keep its unsaved work before it ends. One object at a
// time; while it lives it owns those three signals, and it gives them back
// their default action when it goes.

#include <QObject>

class QSocketNotifier;

namespace platform {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

signals:
    void arrived(int signalNumber);

private:
    void readPending();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace platform
