#pragma once
// Text for the clipboard or the X selection, kept in the editor's own form
// (UTF-8, lines ending with LF) and turned into what a program asks for only
// when it asks: CR LF between lines, as UTF-8 bytes or as a string. So
// putting a large text there costs no conversion until it is pasted.

#include <QByteArray>
#include <QMimeData>
#include <functional>

namespace document {

class EditorMimeData : public QMimeData {
    Q_OBJECT
public:
    // How lines are broken in the text a program gets: CR LF on the
    // clipboard, LF in the X selection as the control has always offered it.
    enum class LineBreaks { CrLf, Lf };

    // `text` gives the bytes each time a program asks.
    explicit EditorMimeData(std::function<QByteArray()> text, LineBreaks breaks = LineBreaks::CrLf);

    // The bytes as the editor holds them.
    QByteArray editorBytes() const { return text_(); }

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    std::function<QByteArray()> text_;
    LineBreaks breaks_;
};

} // namespace document
