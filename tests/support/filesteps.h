#pragma once
// Steps the file command tests share: files in the fixture's work folder
// (the process's current folder) and opening through the open dialog.

#include "support/framefixture.h"

inline QString workPath(const FrameFixture &f, const QString &name)
{
    return f.dir.filePath(QStringLiteral("work/") + name);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Opens the file through the open dialog; the new window is the active one.
inline void openThroughDialog(FrameFixture &f, const QString &path)
{
    f.dialogs.openAnswers.enqueue(path);
    f.trigger("openm");
}
