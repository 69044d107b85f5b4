// Reading one message from a complete language file, opening the file each
// time as every use does. Floor: opening the same file and reading its bytes.

#include "platform/codepage.h"
#include "platform/inifile.h"
#include "platform/messages.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace platform;

namespace {

// 179 frame texts, 3 document-window texts and the 14 messages: 196 keys.
QString languageFile()
{
    QString text = QStringLiteral("[LANGUAGE]\r\n");
    for (int i = 0; i < 179; ++i)
        text += QStringLiteral("Form1item%1=Пункт меню номер %1 окна\r\n").arg(i);
    text += QStringLiteral("[MESSAGES2]\r\nForm2=MDI\r\nForm2tb1=Кодер\r\nForm2tb2=Браузер\r\n");
    text += QStringLiteral("[MESSAGES]\r\n");
    for (const Message m : allMessages())
        text += messageKey(m) + u'=' + messageDefault(m) + QStringLiteral("\r\n");
    return text;
}

struct Fixture {
    QTemporaryDir dir;
    QString utf8Path = dir.filePath(QStringLiteral("config.ini"));
    QString windows1251Path = dir.filePath(QStringLiteral("config1251.ini"));

    Fixture()
    {
        const QString text = languageFile();
        write(utf8Path, codepage::encode(text, codepage::CodePage::Utf8));
        write(windows1251Path, codepage::encode(text, codepage::CodePage::Windows1251));
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write the benchmark file");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_OpenAndReadBytes(benchmark::State &state)
{
    const QString path = fixture().utf8Path;
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
    state.SetLabel(QStringLiteral("%1 bytes").arg(QFile(path).size()).toStdString());
}
BENCHMARK(BM_OpenAndReadBytes);

void readLastMessage(benchmark::State &state, const QString &path)
{
    const QString key = messageKey(Message::Changestrcap);
    const QString def = messageDefault(Message::Changestrcap);
    for (auto _ : state)
        benchmark::DoNotOptimize(ini::readString(path, QStringLiteral("MESSAGES"), key, def));
    if (ini::readString(path, QStringLiteral("MESSAGES"), key, QString()) != def)
        state.SkipWithError("the message was not found");
}

void BM_ReadLastMessageUtf8(benchmark::State &state)
{
    readLastMessage(state, fixture().utf8Path);
}
BENCHMARK(BM_ReadLastMessageUtf8);

void BM_ReadLastMessageWindows1251(benchmark::State &state)
{
    readLastMessage(state, fixture().windows1251Path);
}
BENCHMARK(BM_ReadLastMessageWindows1251);

} // namespace

BENCHMARK_MAIN();
