#pragma once
// The plug-in libraries the tests load: the test plug-ins built from
// tests/plugins/probe.cpp and the examples of plugins/examples/. A test copies
// one into its own folder under the name it wants; to the loader every copy is
// a library of its own, with globals of its own. Include only from tests that
// link the transform library and are listed for the plug-in definitions.

#include "transform/pluginlibrary.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtTest>
#include <cstdio>
#include <memory>

inline QString testPlugin(const QString &tag)
{
    return QStringLiteral(QS_TEST_PLUGINS "/") + tag + QStringLiteral(".splu");
}

inline QString examplePlugin(const QString &name)
{
    return QStringLiteral(QS_PLUGIN_EXAMPLES "/") + name + QStringLiteral(".splu");
}

// A pointer as the probe writes it in its journal.
inline QString pointerText(const void *pointer)
{
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return QString::fromLatin1(text);
}

// Copies a library to folder/name.
inline void plant(const QString &library, const QString &folder, const QString &name)
{
    const QString target = folder + QLatin1Char('/') + name;
    QFile::remove(target);
    QVERIFY2(QFile::copy(library, target), qPrintable(library));
}

// The test's own load of a probe copy: the plug-in's journal and controls.
// While it is open the copy stays loaded.
class Probe {
public:
    explicit Probe(const QString &path) : library_(transform::pluginhost::PluginLibrary::open(path))
    {
        if (!library_)
            qFatal("cannot load the probe %s", qPrintable(path));
    }

    // Every call into the plug-in so far, one a line.
    QByteArray journal() const
    {
        return QByteArray(library_->function<const char *(*)()>("probe_journal")());
    }
    // What ConvertStr and StrAdd return from now on; null returns null.
    void answer(const char *convert, const char *add) const
    {
        library_->function<void (*)(const char *, const char *)>("probe_answer")(convert, add);
    }
    // How long ConvertStr takes from now on.
    void convertDelay(int milliseconds) const
    {
        library_->function<void (*)(int)>("probe_convert_delay")(milliseconds);
    }
    // The export that throws from now on.
    void failIn(const char *exportName) const
    {
        library_->function<void (*)(const char *)>("probe_fail_in")(exportName);
    }
    // The export that ends the program with abort() from now on.
    void abortIn(const char *exportName) const
    {
        library_->function<void (*)(const char *)>("probe_abort_in")(exportName);
    }

private:
    std::unique_ptr<transform::pluginhost::PluginLibrary> library_;
};
