#include "platform/integerformat.h"

namespace platform {

namespace {

// Wider is no status text but a typing slip; it would only eat memory.
constexpr int kMaxWidth = 4096;

class Formatter {
public:
    Formatter(const QString &format, const QList<int> &arguments) : format_(format), arguments_(arguments) {}

    QString run()
    {
        QString out;
        out.reserve(format_.size() + 16);
        while (at_ < format_.size()) {
            const QChar c = format_[at_++];
            if (c != u'%')
                out += c;
            else if (peek() == u'%')
                out += format_[at_++];
            else
                out += specifier();
        }
        return out;
    }

private:
    QChar peek() const { return at_ < format_.size() ? format_[at_] : QChar(); }
    bool atDigit() const { return peek() >= u'0' && peek() <= u'9'; }

    [[noreturn]] void invalid() const
    {
        throw FormatError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format_));
    }

    int nextArgument()
    {
        if (next_ >= arguments_.size())
            throw FormatError(QStringLiteral("No argument for format '%1'").arg(format_));
        return arguments_[next_++];
    }

    // Digits, or -1 when there are none.
    int digits()
    {
        if (!atDigit())
            return -1;
        int value = 0;
        while (atDigit())
            value = qMin(value * 10 + (format_[at_++].unicode() - '0'), kMaxWidth + 1);
        return value;
    }

    // Digits or "*"; -1 when neither stands there.
    int count()
    {
        if (peek() == u'*') {
            ++at_;
            return qMax(0, nextArgument());
        }
        return digits();
    }

    QString specifier()
    {
        const qsizetype start = at_;
        if (const int index = digits(); index >= 0 && peek() == u':') {
            ++at_;
            next_ = index;
        } else {
            at_ = start;
        }
        const bool left = peek() == u'-';
        if (left)
            ++at_;
        const int width = count();
        int precision = -1;
        if (peek() == u'.') {
            ++at_;
            precision = qMax(0, count());
        }
        if (width > kMaxWidth || precision > kMaxWidth || at_ >= format_.size())
            invalid();
        const QChar type = format_[at_++];
        const int value = nextArgument();
        QString digitsText;
        bool negative = false;
        switch (type.unicode()) {
        case 'd':
        case 'D':
            negative = value < 0;
            digitsText = QString::number(qAbs(qint64(value)));
            break;
        case 'u':
        case 'U':
            digitsText = QString::number(quint32(value));
            break;
        case 'x':
            digitsText = QString::number(quint32(value), 16);
            break;
        case 'X':
            digitsText = QString::number(quint32(value), 16).toUpper();
            break;
        default:
            invalid();
        }
        if (precision > digitsText.size())
            digitsText.prepend(QString(precision - digitsText.size(), u'0'));
        if (negative)
            digitsText.prepend(u'-');
        if (width > digitsText.size()) {
            const QString padding(width - digitsText.size(), u' ');
            return left ? digitsText + padding : padding + digitsText;
        }
        return digitsText;
    }

    const QString &format_;
    const QList<int> &arguments_;
    qsizetype at_ = 0;
    qsizetype next_ = 0;
};

} // namespace

QString formatIntegers(const QString &format, const QList<int> &arguments)
{
    return Formatter(format, arguments).run();
}

} // namespace platform
