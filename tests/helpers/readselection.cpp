// Another program pasting the X selection, as a middle click would: prints
// the size in bytes of the selection's UTF-8 text and its SHA-1.
//   readselection
#include <QClipboard>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8();
    std::printf("%lld %s\n", static_cast<long long>(text.size()),
                QCryptographicHash::hash(text, QCryptographicHash::Sha1).toHex().constData());
    return 0;
}
