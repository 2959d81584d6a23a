/*
 * Derives the specifier of a type from a parsed query and translates operators and sort orders
 * between numbers and words. An operator's number is its position in one table, so that table has
 * to follow the order of QueryOp. In both translations 0 means no known value.
 */
#include "repository/query/querydefinitiondata.h"

#include <array>

namespace repository {

ProjStructInfo structInfoOf(const QueryDefinitionData& data, const QueryTypeRef& type) {
    ProjStructInfo info = data.spec;
    // Type key 0 becomes an empty text and not "0", since an empty structKey is how a specifier
    // says it names no type.
    info.structKey = type.typeKey ? QString::number(type.typeKey) : QString();
    // The copy still holds the selector's own type; cleared first, these stay empty when the scope
    // or type is not found.
    info.structPrefix.clear();
    info.structGuid.clear();
    if (const QuerySchema* scope = data.schema->scope(type.pointerKey))
        if (const QuerySchema::Type* t = scope->type(type.typeKey)) {
            info.structPrefix = t->prefix;
            info.structGuid = t->guid;
        }
    return info;
}

namespace queryenum {

namespace {

// Index = our number; "~=" and "<>" are one operator, written "<>".
constexpr std::array<const char16_t*, 11> kOps = {u"", u"=", u"<>", u">", u">=", u"<", u"<=", u"Like", u"in", u"all in", u"Between"};

}  // namespace

int32_t op(QueryOp op) {
    // Shifted by one because 0 is kept for an unknown operator.
    return int32_t(op) + 1;
}

QString opText(int32_t value) {
    return value > 0 && value < int32_t(kOps.size()) ? QString::fromUtf16(kOps[size_t(value)]) : QString();
}

int32_t opOfText(const QString& text) {
    // Also reduces inner white space to single blanks, so "all   in" matches the table's "all in".
    const QString t = text.simplified();
    // The table holds only one spelling of this operator, so the other one is mapped before the
    // search.
    if (t == u"~=")
        return op(QueryOp::NotEqual);
    for (size_t i = 1; i < kOps.size(); ++i)
        if (t.compare(QString::fromUtf16(kOps[i]), Qt::CaseInsensitive) == 0)
            return int32_t(i);
    return 0;
}

QString orderText(int32_t value) {
    switch (value) {
    case kAscending: return QStringLiteral("ascending");
    case kDescending: return QStringLiteral("descending");
    default: return QString();
    }
}

int32_t orderOfText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(u"ascending", Qt::CaseInsensitive) == 0)
        return kAscending;
    if (t.compare(u"descending", Qt::CaseInsensitive) == 0)
        return kDescending;
    return 0;
}

}  // namespace queryenum

}  // namespace repository
