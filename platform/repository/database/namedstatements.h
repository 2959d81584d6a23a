#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <span>
#include <vector>

namespace repository {

class Database;

// How a value is bound to one "?" of a named statement.
enum class ParameterKind { Any, WholeNumber, Text, Bytes, DateTime, RealNumber, Boolean };

// A descriptor of a PrepareStatement call: the variant type number (3 whole number, 8 and 12
// text, 17 bytes, 7 date, 5 real, 11 Boolean) alone or as "type;size". The size is not
// enforced: longer values are bound whole.
ParameterKind parameterKindFromDescriptor(const QVariant& descriptor);

// Statements kept under a name on one data-services object. The name "20" is built in: the
// insert of one discussion row from eleven values (ID, PARENTID, SUBJECT, MESSAGE, AUTHORID,
// SUBMITDATETIME, PRIORITY, STATUS, RESTRICTED, HASRESPONSES as 1/0, ROOTID).
class NamedStatements {
public:
    // Translates and keeps the statement; re-preparing a name replaces it. Throws CommandText
    // when the descriptors do not match the "?" markers.
    void prepare(Database& database, const QString& name, const QString& sql, std::vector<ParameterKind> kinds);
    bool contains(const QString& name) const;
    bool release(const QString& name);
    void clear() { m_statements.clear(); }

    // Binds one value per marker, converted by its kind (Conversion when a value does not
    // fit), and runs the statement; the rows affected.
    qint64 execute(Database& database, const QString& name, std::span<const QVariant> values) const;

    static const QString& discussionInsertName();

private:
    struct Statement {
        QString translated;
        std::vector<ParameterKind> kinds;
    };
    QHash<QString, Statement> m_statements;
};

// Converts a value for binding; throws DbError Conversion when it does not fit the kind.
QVariant bindValue(const QVariant& value, ParameterKind kind);

}  // namespace repository
