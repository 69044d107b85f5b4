#include "markup/csvtable.h"

#include "markup/generators.h"
#include "markup/indexfieldnames.h"
#include "markup/tableerror.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace markup {

namespace {

// No file larger than this can become a text within the limit: even at two
// bytes a character it holds more characters than the text may.
constexpr qint64 kMostBytes = 2 * kMaxGeneratedCharacters;

// The sort key of one field of every record: numbers where every value is
// one, else the locale's text order; a null (empty) value before the rest.
class SortKey {
public:
    SortKey(const CsvRecords &records, int field, const QLocale &locale) : collator_(locale)
    {
        const qint64 count = records.count();
        QLocale c = QLocale::c();
        QLocale local = locale;
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        local.setNumberOptions(QLocale::RejectGroupSeparator);
        std::vector<QString> texts(static_cast<size_t>(count));
        numbers_.resize(size_t(count));
        bool numeric = true;
        for (qint64 r = 1; r < count; ++r) {
            QString &text = texts[size_t(r)];
            text = records.value(r, field);
            if (text.isEmpty() || !numeric)
                continue;
            const std::optional<double> number = numberIn(text, c, local);
            numeric = number.has_value();
            numbers_[size_t(r)] = number.value_or(0);
        }
        nulls_.resize(size_t(count));
        for (qint64 r = 1; r < count; ++r)
            nulls_[size_t(r)] = texts[size_t(r)].isEmpty();
        if (numeric)
            return;
        numbers_.clear();
        texts_.reserve(size_t(count));
        for (const QString &text : texts)
            texts_.push_back(collator_.sortKey(text));
    }

    // <0, 0 or >0 as record a comes before, with or after record b.
    int compare(qint32 a, qint32 b) const
    {
        if (nulls_[size_t(a)] || nulls_[size_t(b)])
            return int(nulls_[size_t(b)]) - int(nulls_[size_t(a)]);
        if (!numbers_.empty()) {
            const double x = numbers_[size_t(a)], y = numbers_[size_t(b)];
            return x < y ? -1 : y < x ? 1 : 0;
        }
        return texts_[size_t(a)].compare(texts_[size_t(b)]);
    }

private:
    static std::optional<double> numberIn(const QString &text, const QLocale &c, const QLocale &local)
    {
        bool ok = false;
        double value = c.toDouble(text, &ok);
        if (!ok)
            value = local.toDouble(text, &ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    QCollator collator_;
    std::vector<bool> nulls_;
    std::vector<double> numbers_; // empty when the field is compared as text
    std::vector<QCollatorSortKey> texts_;
};

} // namespace

CsvTable::CsvTable(const QLocale &locale) : locale_(locale) {}

void CsvTable::close()
{
    records_.reset();
    names_.clear();
    order_.clear();
    at_ = 0;
}

void CsvTable::setTableName(const QString &path)
{
    path_ = path;
}

void CsvTable::open()
{
    close();
    QFile file(path_);
    if (path_.isEmpty() || !QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly))
        throw TableError("the CSV file cannot be opened");
    if (file.size() > kMostBytes)
        throw GeneratedTooLarge();
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw TableError("the CSV file cannot be read");
    openBytes(std::move(bytes), QFileInfo(path_).fileName());
}

void CsvTable::openBytes(QByteArray bytes, const QString &fileName)
{
    close();
    const bool tabs = QFileInfo(fileName).suffix().compare(QLatin1String("tsv"), Qt::CaseInsensitive) == 0;
    auto records = std::make_shared<CsvRecords>(readCsvRecords(std::move(bytes), tabs));
    if (records->count() == 0)
        throw TableError("an empty CSV file: no header names a field");
    for (int field = 0; field < records->fields; ++field)
        names_.append(records->value(0, field));
    records_ = std::move(records);
    order_ = ownOrder();
    first();
}

std::vector<qint32> CsvTable::ownOrder() const
{
    std::vector<qint32> order(size_t(records_->count() - 1));
    std::iota(order.begin(), order.end(), 1);
    return order;
}

void CsvTable::setIndexFieldNames(const QString &names)
{
    if (!isOpen())
        throw TableError("no open table");
    std::vector<int> fields;
    for (const QString &name : splitIndexFieldNames(names)) {
        const auto found = std::find_if(names_.cbegin(), names_.cend(), [&](const QString &header) {
            return header.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (name.isEmpty() || found == names_.cend())
            throw TableError("no such field in the header");
        fields.push_back(int(found - names_.cbegin()));
    }
    order_ = fields.empty() ? ownOrder() : sortedOrder(fields);
    first();
}

std::vector<qint32> CsvTable::sortedOrder(const std::vector<int> &fields) const
{
    std::vector<SortKey> keys;
    keys.reserve(fields.size());
    for (int field : fields)
        keys.emplace_back(*records_, field, locale_);
    std::vector<qint32> order = ownOrder();
    std::stable_sort(order.begin(), order.end(), [&](qint32 a, qint32 b) {
        for (const SortKey &key : keys)
            if (const int c = key.compare(a, b); c != 0)
                return c < 0;
        return false;
    });
    return order;
}

void CsvTable::next()
{
    if (!eof())
        ++at_;
}

void CsvTable::appendDisplayText(int field, QString &out)
{
    if (eof() || field < 0 || field >= fieldCount())
        return;
    records_->appendValue(out, order_[size_t(at_)], field);
}

std::unique_ptr<DatabaseTable> CsvTable::part(qint64 from, qint64 to) const
{
    if (!isOpen())
        return nullptr;
    auto part = std::make_unique<CsvTable>(locale_);
    part->records_ = records_;
    part->names_ = names_;
    from = qBound<qint64>(0, from, qint64(order_.size()));
    to = qBound(from, to, qint64(order_.size()));
    part->order_.assign(order_.begin() + from, order_.begin() + to);
    return part;
}

} // namespace markup
