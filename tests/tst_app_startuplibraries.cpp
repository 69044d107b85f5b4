// The frame's first paint. What the program has mapped then: the libraries it
// needs to show the frame, and nothing more. Whatever serves a command later
// (the browser engine, the page check, table drivers, plug-ins) loads when
// it is first used; a library that starts to load before the first paint
// fails here until it is moved after it, or, if the first paint truly needs
// it, added below. The program itself runs, on the platform of the test.

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The libraries the first paint may have mapped, by file name.
const QStringList kAllowed = {
    // The C and C++ runtime and the loader.
    QStringLiteral(R"(^(ld-linux-x86-64|libc|libm|libdl|libpthread|librt|libgcc_s|libstdc\+\+)\.so)"),
    // Qt, its plug-ins for the window system, images, icons and input, and the editor control.
    QStringLiteral(R"(^libQt6(Core|Gui|Widgets|PrintSupport|Svg|DBus|XcbQpa|OpenGL)\.so)"),
    QStringLiteral(R"(^libq(xcb|offscreen|svgicon|svg|gif|ico|jpeg|xcb-glx-integration|xcb-egl-integration)\.so)"),
    QStringLiteral(R"(^lib(compose|ibus)platforminputcontextplugin\.so)"),
    QStringLiteral(R"(^libqscintilla2_qt6\.so)"),
    // X11, xcb and the keyboard.
    QStringLiteral(R"(^lib(X11|X11-xcb|Xau|Xdmcp|Xext|Xrender|Xcursor|Xfixes|Xi|Xrandr|ICE|SM)\.so)"),
    QStringLiteral(R"(^libxcb(-[a-z-]+)?\.so)"), QStringLiteral(R"(^libxkbcommon(-x11)?\.so)"),
    // OpenGL, which Qt's GUI library links.
    QStringLiteral(R"(^lib(GL|GLX|GLdispatch|EGL|OpenGL)\.so)"),
    // Fonts, images and text.
    QStringLiteral(R"(^lib(fontconfig|freetype|harfbuzz|graphite2|png16|jpeg|z|bz2|expat|md4c|double-conversion|b2)\.so)"),
    QStringLiteral(R"(^libbrotli(common|dec)\.so)"), QStringLiteral(R"(^libpcre2-(8|16)\.so)"),
    QStringLiteral(R"(^libicu(data|i18n|uc)\.so)"),
    // What those link in turn: GLib, D-Bus, compression, the system's own.
    QStringLiteral(R"(^lib(glib-2\.0|dbus-1|systemd|cap|gcrypt|gpg-error|lz4|lzma|zstd|uuid|bsd|md|gomp)\.so)"),
};

} // namespace

class StartupLibrariesTest : public QObject {
    Q_OBJECT
private slots:
    void theFirstPaintMapsOnlyWhatItNeeds();
    void aFileNamedAtStartIsReadBeforeTheFirstPaint();
};

void StartupLibrariesTest::theFirstPaintMapsOnlyWhatItNeeds()
{
    QTemporaryDir scratch;
    const QString timeline = scratch.filePath(QStringLiteral("timeline"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QS_STARTUP_TIMELINE"), timeline);
    environment.insert(QStringLiteral("QS_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), scratch.filePath(QStringLiteral("state")));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QS_PROGRAM_FILE), QStringList());
    QVERIFY2(program.waitForFinished(60000), "the program did not end at its first paint");
    QCOMPARE(program.exitCode(), 0);

    QFile file(timeline);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList mapped, stray;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.startsWith("mapped "))
            continue;
        const QString name = QString::fromLocal8Bit(line.mid(7));
        mapped << name;
        const bool allowed = std::any_of(kAllowed.begin(), kAllowed.end(), [&](const QString &pattern) {
            return QRegularExpression(pattern).match(name).hasMatch();
        });
        if (!allowed)
            stray << name;
    }
    QVERIFY2(!mapped.filter(QStringLiteral("qscintilla")).isEmpty(), "no list of the libraries at the first paint");
    QVERIFY2(stray.isEmpty(), qPrintable(QStringLiteral("mapped before the first paint: ") + stray.join(u", ")));
}

// Reading a file lets the event loop turn. Were the frame mapped before it,
// it would paint meanwhile, unwatched: the jobs of the first paint (the
// recovery question, the last session, the live preview, the timeline's
// own mark, which ends this program) would never run.
void StartupLibrariesTest::aFileNamedAtStartIsReadBeforeTheFirstPaint()
{
    QTemporaryDir scratch;
    const QString page = scratch.filePath(QStringLiteral("page.html"));
    {
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray line = "<p class=\"text\">Абзац: съешь же ещё этих мягких французских булок.</p>\r\n";
        for (int written = 0; written < 8 * 1024 * 1024; written += line.size())
            file.write(line);
    }
    // A program folder of its own, whose recent files the start adds to;
    // without the status bars, whose clock would paint the frame again.
    const QString folder = scratch.filePath(QStringLiteral("program"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"),
                               {QStringLiteral("-r"), QFileInfo(QStringLiteral(QS_PROGRAM_FILE)).absolutePath(), folder}),
             0);
    {
        QFile config(folder + QStringLiteral("/config.ini"));
        QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write("[VIEW]\r\nStatusbar1=0\r\nStatusbar2=0\r\n");
    }
    const QString timeline = scratch.filePath(QStringLiteral("timeline"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QS_STARTUP_TIMELINE"), timeline);
    environment.insert(QStringLiteral("QS_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_STATE_HOME"), scratch.filePath(QStringLiteral("state")));
    program.setProcessEnvironment(environment);
    program.start(folder + QStringLiteral("/quillstone"), {page});
    const bool ended = program.waitForFinished(30000);
    if (!ended)
        program.kill();
    QVERIFY2(ended, "the first paint's jobs did not run");
    QCOMPARE(program.exitCode(), 0);
    QFile file(timeline);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray marks = file.readAll();
    QVERIFY(marks.contains(" FormShow: New1\n"));
    QVERIFY(marks.indexOf(" FormShow: New1\n") < marks.indexOf(" first paint\n"));
}

QTEST_GUILESS_MAIN(StartupLibrariesTest)
#include "tst_app_startuplibraries.moc"
