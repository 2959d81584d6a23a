/*
 * Parses a comma-separated link text, changes it and writes it back in a fixed order. The
 * constructor puts each entry into m_entries and also into either m_numbers or m_others. add() and
 * remove() match against m_entries but must keep all three in step, since text() builds its result
 * from the other two alone. storeLink() and removeLink() run the whole path from text to text.
 */
#include "linklist.h"

#include <algorithm>
#include <charconv>

namespace plexorlinkstorage {

namespace {
constexpr int kIdDigits = 8;  // a record id's number, zero-padded
}  // namespace

LinkList::LinkList(const QString& text, QString databaseName) : m_databaseName(std::move(databaseName)) {
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString entry = part.trimmed();
        if (entry.isEmpty())
            continue;
        m_entries.append(entry);
        if (const std::optional<int64_t> number = numberOf(entry, m_databaseName))
            m_numbers.push_back(*number);
        else
            m_others.append(entry);
    }
}

std::optional<int64_t> LinkList::numberOf(const QString& id, const QString& databaseName) {
    if (databaseName.isEmpty() || !id.startsWith(databaseName))
        return std::nullopt;
    const QStringView digits = QStringView(id).mid(databaseName.size());
    // At most 18 digits keep the number below 10^18, which fits int64_t, so the loop below needs
    // no overflow check.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    int64_t number = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

QString LinkList::idOf(int64_t number, const QString& databaseName) {
    if (number < 0)
        return databaseName + QStringLiteral("%1").arg(number, kIdDigits, 10, QLatin1Char('0'));
    // The digits, zero-padded to kIdDigits, written without a format pass.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const qsizetype count = end - digits;
    QString id;
    id.reserve(databaseName.size() + std::max<qsizetype>(count, kIdDigits));
    id += databaseName;
    // For 42, `count` is 2 and six zeros go in front; a number of eight or more digits gets none.
    for (qsizetype i = count; i < kIdDigits; ++i)
        id += QLatin1Char('0');
    id += QLatin1StringView(digits, count);
    return id;
}

bool LinkList::namesRecord(const QString& entry, const QString& id, std::optional<int64_t> number) const {
    if (entry == id)
        return true;
    // Without the test of `number`, an `id` that has none would match every other entry without
    // one, because two empty optionals compare equal.
    return number && numberOf(entry, m_databaseName) == number;
}

void LinkList::add(const QString& id) {
    const std::optional<int64_t> number = numberOf(id, m_databaseName);
    for (const QString& entry : std::as_const(m_entries)) {
        if (namesRecord(entry, id, number))
            return;
    }
    m_entries.append(id);
    if (number)
        m_numbers.push_back(*number);
    else
        m_others.append(id);
}

void LinkList::remove(const QString& id) {
    const std::optional<int64_t> number = numberOf(id, m_databaseName);
    if (number)
        m_numbers.erase(std::remove(m_numbers.begin(), m_numbers.end(), *number), m_numbers.end());
    // Finds nothing when `id` has a number, as such entries went to m_numbers.
    m_others.removeAll(id);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const QString& entry) { return namesRecord(entry, id, number); }),
                    m_entries.end());
}

// Compares texts only, unlike add() and remove(): CQ3 in the list is not found as CQ00000003.
bool LinkList::holds(const QString& id) const { return m_entries.contains(id); }

bool LinkList::textHolds(QStringView text, QStringView id) {
    if (id.isEmpty())
        return false;  // empty entries are skipped
    for (const QStringView part : text.tokenize(u','))
        if (part.trimmed() == id)
            return true;
    return false;
}

QString LinkList::text() const {
    // Sorting a copy leaves m_numbers in list order.
    std::vector<int64_t> sorted = m_numbers;
    std::stable_sort(sorted.begin(), sorted.end());
    QStringList out;
    out.reserve(qsizetype(sorted.size()) + m_others.size());
    // Rebuilding from the number evens out the form: in database CQ, an entry CQ3 comes out as
    // CQ00000003.
    for (const int64_t number : sorted)
        out.append(idOf(number, m_databaseName));
    out.append(m_others);
    return out.join(QLatin1Char(','));
}

QString storeLink(const QString& text, const QString& id, const QString& databaseName) {
    LinkList list(text, databaseName);
    // A text of just blanks and commas counts as empty too. Returning here keeps CQ42 as given,
    // where add() and text() would make it CQ00000042.
    if (list.isEmpty())
        return id;
    list.add(id);
    return list.text();
}

QString removeLink(const QString& text, const QString& id, const QString& databaseName) {
    LinkList list(text, databaseName);
    list.remove(id);
    return list.text();
}

}  // namespace plexorlinkstorage
