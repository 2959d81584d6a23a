#include "vb/sequentialfile.h"

#include "com/numbertext.h"
#include "com/variant.h"
#include "win/localesettings.h"

namespace vb {

QString writeField(const com::Variant& value) {
    const com::Variant& v = value.value();
    static const win::LocaleSettings invariant = win::LocaleSettings::unitedStates();
    switch (v.type()) {
    case com::VarType::Empty: return {};
    case com::VarType::Null: return QStringLiteral("#NULL#");
    case com::VarType::Boolean: return v.toBool() ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
    case com::VarType::Error: return QStringLiteral("#ERROR %1#").arg(v.errorCode());
    case com::VarType::String: return u'"' + v.toString() + u'"';
    case com::VarType::Single: return com::formatNumber(v.toSingle(), 7, invariant);
    case com::VarType::Currency: return com::formatCurrency(v.toCurrency().scaled, invariant);
    case com::VarType::Date: {
        const com::Date date = v.toDate();
        const QDateTime moment = date.toDateTime();
        const QString day = moment.date().toString(QStringLiteral("yyyy-MM-dd"));
        const QString time = moment.time().toString(QStringLiteral("HH:mm:ss"));
        if (!date.hasTime())
            return u'#' + day + u'#';
        if (date.isZeroDate())
            return u'#' + time + u'#';
        return u'#' + day + u' ' + time + u'#';
    }
    default:
        if (v.isNumeric())
            return com::formatNumber(v.toDouble(), 15, invariant);
        return u'"' + v.toString() + u'"';
    }
}

QString writeRecord(std::initializer_list<com::Variant> fields) {
    QString record;
    bool first = true;
    for (const com::Variant& field : fields) {
        if (!first)
            record += u',';
        record += writeField(field);
        first = false;
    }
    return record + QStringLiteral("\r\n");
}

namespace {
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
}  // namespace

void InputFieldReader::skipSeparator() {
    if (m_pos >= m_text.size())
        return;
    if (m_text[m_pos] == u',') {
        ++m_pos;
        return;
    }
    if (m_text[m_pos] == u'\r')
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == u'\n')
        ++m_pos;
}

QString InputFieldReader::quotedField() {
    QString field;
    for (;;) {
        const qsizetype close = m_text.indexOf(u'"', m_pos + 1);
        const qsizetype end = close < 0 ? m_text.size() : close;
        field += m_text.mid(m_pos + 1, end - m_pos - 1);
        m_pos = close < 0 ? end : end + 1;
        if (m_doubled == DoubledQuotes::End || m_pos >= m_text.size() || m_text[m_pos] != u'"')
            return field;
        field += u'"';  // m_pos stands on the second quote, which opens the rest of the field
    }
}

std::optional<QString> InputFieldReader::next() {
    while (m_pos < m_text.size() && (m_text[m_pos] == u' ' || m_text[m_pos] == u'\t'))
        ++m_pos;
    if (m_pos >= m_text.size())
        return std::nullopt;
    QString field;
    if (m_text[m_pos] == u'"') {
        field = quotedField();
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != u',' && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        field = m_text.mid(start, m_pos - start);
        while (field.endsWith(u' ') || field.endsWith(u'\t'))
            field.chop(1);
    }
    skipSeparator();
    return field;
}

}  // namespace vb
