/*
 * Keeps SQL statements under names and runs them with values converted to the kind each marker
 * expects. prepare translates a text and pairs its markers with kinds; execute looks the name up,
 * converts the values through bindValue and runs the translated text. One insert is built in and
 * answers to its name as long as the caller has not prepared another statement under it.
 */
#include "repository/database/namedstatements.h"

#include "repository/database/database.h"
#include "repository/database/errors.h"
#include "repository/database/sqllists.h"
#include "repository/database/sqltranslator.h"
#include "repository/database/valueconversion.h"

#include <QDateTime>

namespace repository {
namespace {

// One kind per column of the insert below, in its order; HASRESPONSES, the tenth, is the only
// Boolean.
const std::vector<ParameterKind>& discussionKinds() {
    using K = ParameterKind;
    static const std::vector<ParameterKind> kinds = {K::WholeNumber, K::WholeNumber, K::Text, K::Text,
                                                     K::WholeNumber, K::DateTime,    K::WholeNumber, K::WholeNumber,
                                                     K::WholeNumber, K::Boolean,     K::WholeNumber};
    return kinds;
}

const QString& discussionInsertSql() {
    static const QString sql = QStringLiteral(
        "INSERT INTO VLDISCUSSIONS (ID, PARENTID, SUBJECT, MESSAGE, AUTHORID, SUBMITDATETIME, PRIORITY, STATUS, RESTRICTED, "
        "HASRESPONSES, ROOTID) VALUES (?,?,?,?,?,?,?,?,?,?,?)");
    return sql;
}

}  // namespace

ParameterKind parameterKindFromDescriptor(const QVariant& descriptor) {
    bool ok = false;
    int type = descriptor.toInt(&ok);
    // A text such as "8;50" is no number as a whole, so the part before the semicolon is read: 8,
    // which gives Text.
    if (!ok && descriptor.typeId() == QMetaType::QString)
        type = descriptor.toString().section(QLatin1Char(';'), 0, 0).trimmed().toInt(&ok);
    if (!ok)
        return ParameterKind::Any;
    switch (type) {
    case 2: case 3: case 16: case 18: case 19: case 20: return ParameterKind::WholeNumber;
    case 4: case 5: case 6: return ParameterKind::RealNumber;
    case 7: return ParameterKind::DateTime;
    case 8: case 12: return ParameterKind::Text;
    case 11: return ParameterKind::Boolean;
    case 17: return ParameterKind::Bytes;
    default: return ParameterKind::Any;
    }
}

QVariant bindValue(const QVariant& value, ParameterKind kind) {
    // Null is settled before the kinds, so it binds as NULL for each of them and is not reported
    // as a misfit.
    if (!value.isValid() || isNullItem(value))
        return QVariant();
    // Declared to return a QVariant so that it can stand in the conditional expressions below, but
    // it always throws.
    auto misfit = [&](const char* what) -> QVariant {
        throw DbError(dberr::Conversion, QStringLiteral("The value \"%1\" cannot be bound as %2.").arg(value.toString().left(60), QLatin1String(what)));
    };
    switch (kind) {
    case ParameterKind::Any:
        return value;
    case ParameterKind::WholeNumber: {
        const auto v = toWholeNumber(value);
        return v ? QVariant(int(*v)) : misfit("a whole number");
    }
    case ParameterKind::RealNumber: {
        const auto v = toRealNumber(value);
        return v ? QVariant(*v) : misfit("a number");
    }
    case ParameterKind::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return QVariant(value.toBool() ? 1 : 0);
        const auto v = toWholeNumber(value);
        // Any number other than 0 becomes 1, so -1 binds as 1.
        return v ? QVariant(*v != 0 ? 1 : 0) : misfit("a Boolean");
    }
    case ParameterKind::Text:
        if (value.typeId() == QMetaType::QByteArray)
            return misfit("a text");
        return toColumnValue(value, ColumnType::Text);
    case ParameterKind::Bytes:
        return value.typeId() == QMetaType::QByteArray ? value : misfit("bytes");
    case ParameterKind::DateTime:
        // A failed conversion is reported anew through misfit, so the caller gets the Conversion
        // number and the same wording as for the other kinds.
        try {
            return toColumnValue(value, ColumnType::Timestamp);
        } catch (const DbError&) {
            return misfit("a date");
        }
    }
    return value;
}

void NamedStatements::prepare(Database& database, const QString& name, const QString& sql, std::vector<ParameterKind> kinds) {
    Statement statement;
    statement.translated = database.translate(sql);
    const int markers = countParameters(statement.translated);
    // No kinds means no conversion: three markers get three times Any.
    if (kinds.empty())
        kinds.assign(size_t(markers), ParameterKind::Any);
    if (int(kinds.size()) != markers)
        throw DbError(dberr::CommandText, QStringLiteral("The statement \"%1\" has %2 parameter markers but %3 descriptors.")
                                              .arg(name)
                                              .arg(markers)
                                              .arg(kinds.size()));
    statement.kinds = std::move(kinds);
    // Stored only after the count check, so a failed prepare leaves an earlier statement of that
    // name in place.
    m_statements.insert(name, std::move(statement));
}

bool NamedStatements::contains(const QString& name) const { return m_statements.contains(name); }

// Releasing the built-in name answers false unless a statement was prepared under it; after such a
// release the built-in insert answers again.
bool NamedStatements::release(const QString& name) { return m_statements.remove(name) > 0; }

const QString& NamedStatements::discussionInsertName() {
    static const QString name = QStringLiteral("20");
    return name;
}

qint64 NamedStatements::execute(Database& database, const QString& name, std::span<const QVariant> values) const {
    const auto found = m_statements.constFind(name);
    const bool builtIn = found == m_statements.constEnd() && name == discussionInsertName();
    if (found == m_statements.constEnd() && !builtIn)
        throw DbError(dberr::CommandText, QStringLiteral("There is no prepared statement \"%1\".").arg(name));
    // For the built-in statement the iterator is at the end and must not be read, here or for the
    // kinds.
    const QString& sql = builtIn ? database.translate(discussionInsertSql()) : found->translated;
    const std::vector<ParameterKind>& kinds = builtIn ? discussionKinds() : found->kinds;
    if (values.size() != kinds.size())
        throw DbError(dberr::CommandText, QStringLiteral("The statement \"%1\" takes %2 values, %3 were given.")
                                              .arg(name)
                                              .arg(kinds.size())
                                              .arg(values.size()));
    std::vector<QVariant> bound;
    bound.reserve(values.size());
    // All values are converted before the statement runs, so a misfit throws without a row being
    // written.
    for (size_t i = 0; i < values.size(); ++i)
        bound.push_back(bindValue(values[i], kinds[i]));
    return database.runTranslated(sql, bound).rowsAffected;
}

}  // namespace repository
