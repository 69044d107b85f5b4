#include "app/startuptimeline.h"

#include "app/firstpaint.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QWidget>

#include <ctime>

namespace app {

namespace startuptimeline {

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

QFile *timeline()
{
    static QFile *file = [] {
        const QString path = qEnvironmentVariable("QS_STARTUP_TIMELINE");
        if (path.isEmpty())
            return static_cast<QFile *>(nullptr);
        auto *f = new QFile(path);
        return f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) ? f : nullptr;
    }();
    return file;
}

double startMs()
{
    static const double start = [] {
        bool given = false;
        const double exec = qEnvironmentVariable("QS_EXEC_MS").toDouble(&given);
        return given ? exec : nowMs();
    }();
    return start;
}

void write(const QByteArray &line)
{
    if (QFile *file = timeline())
        file->write(line + '\n');
}

// The libraries of the process's map, by file name.
QStringList mappedLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> names;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        const qsizetype path = line.indexOf('/');
        if (path >= 0 && line.contains(".so"))
            names.insert(QFileInfo(QString::fromLocal8Bit(line.mid(path))).fileName());
    }
    QStringList sorted(names.begin(), names.end());
    sorted.sort();
    return sorted;
}

} // namespace

void mark(const char *what)
{
    if (timeline())
        write("mark " + QByteArray::number(nowMs() - startMs(), 'f', 2) + ' ' + what);
}

void watchFirstPaint(QWidget *window)
{
    if (!timeline())
        return;
    afterFirstPaint(*window, [] {
        mark("first paint");
        for (const QString &library : mappedLibraries())
            write("mapped " + library.toLocal8Bit());
        if (qEnvironmentVariableIntValue("QS_QUIT_AT_FIRST_PAINT") == 1)
            QCoreApplication::exit(0);
    });
}

} // namespace startuptimeline

} // namespace app
