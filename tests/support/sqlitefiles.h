#pragma once
// SQLite databases written for the tests by a program of their own
// (tests/sqlitewriter.cpp), so that no test maps Qt SQL by making them.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace sqlitefiles {

// Runs the statements on the database at `path`, made when missing; false
// with the writer's complaint in *error when one fails.
inline bool write(const QString &path, const QStringList &statements, QString *error = nullptr)
{
    QProcess writer;
    writer.start(QStringLiteral(QS_SQLITE_WRITER), QStringList{path} + statements);
    const bool done =
        writer.waitForFinished(60'000) && writer.exitStatus() == QProcess::NormalExit && writer.exitCode() == 0;
    if (!done && error)
        *error = QString::fromLocal8Bit(writer.readAllStandardError());
    return done;
}

} // namespace sqlitefiles
