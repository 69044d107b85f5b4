#pragma once
// A large page shown from a copy in a private folder of the person's (the
// runtime folder's), loaded by its file address: the engine takes a file in
// far larger pieces than a page answered from memory, and lays out the page
// once per piece. The copy names the document's folder as its base address,
// so relative addresses resolve there as from the document's own address (a
// base element of the page's own comes after it, and gives way).
// The copy is replaced by the next one and removed with this object.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace preview {

class PageCopy {
public:
    // `folder`: where the copy goes, open to its owner alone; empty for none.
    explicit PageCopy(const QString &folder);
    ~PageCopy();
    PageCopy(const PageCopy &) = delete;
    PageCopy &operator=(const PageCopy &) = delete;

    // Writes `page`, the page of `file` (a full path), as the copy and gives
    // its address, the same each time; empty when it cannot be written.
    QUrl write(QByteArrayView page, const QString &file);
    void remove();

private:
    QString path_; // empty without a folder
};

} // namespace preview
