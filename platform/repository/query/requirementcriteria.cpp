/*
 * Translates a parsed query into SQL over requirements under the alias R: a predicate, its
 * parameters, the joins it needs and the sort columns. compile() walks the clauses once and lets a
 * Compiler write the conditions and relations, while compileCriteria() handles a single typed
 * condition without joins. Literals become "?" and go into one shared parameter vector, so text
 * and parameters must be produced in the same order. Predicate and sorts share one TextJoins,
 * whose SQL is complete only after the last clause. Related requirements are tested in EXISTS
 * subqueries under an alias of their own.
 */
#include "repository/query/requirementcriteria.h"

#include "repository/query/conditiontext.h"
#include "repository/query/queryschema.h"
#include "repository/query/queryvalues.h"

#include <QStringList>

#include <algorithm>

namespace repository {

namespace {

const QString kNoEntry = QStringLiteral("<no entry>");

// Moves an SQL template written for R to another alias: with RX, R.ID becomes RX.ID. Each "R." in
// the text is replaced, so no other alias in a template may end in R.
QString on(QString sql, const QString& alias) {
    return sql.replace(QStringLiteral("R."), alias + u'.');
}

// The text attributes a whole query reads on R, each joined once to R (the value's row and its
// overflow row: at most one of each, so every requirement stays one row), so that a condition and
// a sort on the same attribute read it once. The first kMaxJoined of them: SQLite joins at most
// 64 tables, and the attributes after them are read through a subquery each time.
class TextJoins {
public:
    // Each joined attribute costs two tables, so eight of them use 16 of the 64.
    static constexpr size_t kMaxJoined = 8;

    // The attribute's value on R through its joins ('' when it has none), or a null text when
    // the attribute is not joined.
    QString valueOf(int32_t attrKey) {
        // An attribute already joined stays available when the limit is reached; only a new ninth
        // one gets the null text, which sends fieldSql() to its subquery.
        if (std::ranges::find(m_keys, attrKey) == m_keys.end()) {
            if (m_keys.size() == kMaxJoined)
                return {};
            m_keys.push_back(attrKey);
        }
        return QStringLiteral("COALESCE(RO%1.OVERFLOWFIELDVALUE, RV%1.FIELDVALUE, '')").arg(attrKey);
    }
    QString sql() const {
        QString joins;
        // The overflow row hangs on the value row, so it is found only where RV matched. LEFT JOIN
        // keeps requirements that have no value.
        for (const int32_t key : m_keys)
            joins += QStringLiteral(
                " LEFT JOIN VLUSERDEFINEDFIELDVALUES RV%1 ON RV%1.REQUIREMENTID = R.ID AND RV%1.FIELDID = %1"
                " LEFT JOIN VLOVERFLOWVALUES RO%1 ON RO%1.OVERFLOWREQUIREMENTID = RV%1.REQUIREMENTID"
                " AND RO%1.OVERFLOWFIELDID = RV%1.FIELDID").arg(key);
        return joins;
    }
    std::vector<int32_t> keys() const {
        std::vector<int32_t> sorted = m_keys;
        std::ranges::sort(sorted);
        return sorted;
    }

private:
    std::vector<int32_t> m_keys;  // checked attribute keys, never literals of the text
};

// Builds SQL on one alias; parameters in the order their "?" appear. With `joins`, text
// attributes are read through joins on R instead of a subquery each time they appear.
class Compiler {
public:
    Compiler(const QuerySchema& schema, std::vector<QVariant>& parameters, QString alias = QStringLiteral("R"),
             TextJoins* joins = nullptr)
        : m_schema(schema), m_parameters(parameters), m_alias(std::move(alias)), m_joins(joins) {}

    // Type key 0 adds no type test. Without a condition as well the result is empty, which
    // relation() checks before it adds an AND. The type key is bound first because its "?" comes
    // first.
    QString criteria(const QueryCriteria& c) {
        QStringList parts;
        if (c.type.typeKey != 0)
            parts << m_alias + QStringLiteral(".REQUIREMENTTYPEID = ") + bind(c.type.typeKey);
        if (c.condition)
            parts << u'(' + condition(*c.condition) + u')';
        return parts.join(QStringLiteral(" AND "));
    }

    QString condition(const QueryCondition& c) {
        return conditionText(c, [this](const QueryComparison& x) { return comparison(x); }, true);
    }

    // Each expression becomes its own EXISTS, so one match is enough, and a negation covers the
    // whole group. Seen from R, the related requirement is RX and the link row RL.
    QString relation(const QueryRelExpression& r) {
        QStringList any;
        for (const QueryCriteria& c : r.expressions) {
            const QString x = m_alias + QStringLiteral("X");
            // Writes to the same parameter vector, so inner values keep the order of their "?". It
            // gets no joins, because those would read the value of R instead of RX.
            Compiler inner(m_schema, m_parameters, x);
            QString link;
            switch (r.relation) {
            // %1 is the requirement being tested and %2 the related one. Rows of TYPE 1 hold the
            // parent in REQUIREMENTID and the child in TOID; for TYPE 0 the trace runs from
            // REQUIREMENTID to TOID.
            case QueryRelation::TraceTo: link = QStringLiteral("L.TYPE = 0 AND L.REQUIREMENTID = %1.ID AND L.TOID = %2.ID"); break;
            case QueryRelation::TraceFrom: link = QStringLiteral("L.TYPE = 0 AND L.TOID = %1.ID AND L.REQUIREMENTID = %2.ID"); break;
            case QueryRelation::Parent: link = QStringLiteral("L.TYPE = 1 AND L.TOID = %1.ID AND L.REQUIREMENTID = %2.ID"); break;
            case QueryRelation::Child: link = QStringLiteral("L.TYPE = 1 AND L.REQUIREMENTID = %1.ID AND L.TOID = %2.ID"); break;
            }
            // Runs after the aliases are filled in. Neither R.ID nor RX.ID contains "L.", so only
            // the link columns change, L.TOID to RL.TOID.
            link = link.arg(m_alias, x).replace(QStringLiteral("L."), m_alias + QStringLiteral("L."));
            const QString where = inner.criteria(c);
            any << QStringLiteral("EXISTS (SELECT 1 FROM VLTORELATIONSHIPS %1L JOIN VLREQUIREMENTS %2 ON %3 WHERE %1L.EXTERNALPROJECTID = 0 "
                                  "AND %1L.EXTERNALPROJECTTOID = 0 AND COALESCE(%2.DELETED, 0) = 0%4)")
                       .arg(m_alias, x, link, where.isEmpty() ? QString() : QStringLiteral(" AND ") + where);
        }
        const QString c = u'(' + any.join(QStringLiteral(" OR ")) + u')';
        return r.negated ? QStringLiteral("NOT ") + c : c;
    }

    QString fieldSql(int32_t field) const {
        // The text fields fall back to '' and so are never null. A new system field needs a case
        // here, because codes without one are looked up as attributes below.
        switch (field) {
        case -1: return on(QStringLiteral("R.ID"), m_alias);
        case -2: return on(QStringLiteral("COALESCE(R.REQUIREMENTPREFIX, '')"), m_alias);
        case -3: return on(QStringLiteral("COALESCE(R.LONGTAGNUMBER, '')"), m_alias);
        case -4:
            return on(QStringLiteral("COALESCE((SELECT OT.OVERFLOWTEXT FROM VLOVERFLOWTEXT OT WHERE OT.OVERFLOWID = R.ID), "
                                     "R.REQUIREMENTTEXT, '')"), m_alias);
        case -7: return on(QStringLiteral("COALESCE(R.BOOKMARKDOCUMENTID, 0)"), m_alias);
        case -16:
            return on(QStringLiteral("COALESCE((SELECT MIN(H.REQUIREMENTID) FROM VLTORELATIONSHIPS H WHERE H.TOID = R.ID "
                                     "AND H.TYPE = 1 AND H.EXTERNALPROJECTTOID = 0 AND H.EXTERNALPROJECTID = 0), 0)"), m_alias);
        case -17: return on(QStringLiteral("R.VERSIONDATETIME"), m_alias);
        // 17 is 16 + 1, so either bit gives 0: FLAGS 16 yields 0, while FLAGS 2 or null yields 1.
        case -19: return on(QStringLiteral("(CASE WHEN (COALESCE(R.FLAGS, 0) & 17) <> 0 THEN 0 ELSE 1 END)"), m_alias);
        case -20: return on(QStringLiteral("COALESCE(R.REQUIREMENTNAME, '')"), m_alias);
        default: break;
        }
        const QString key = QString::number(field);  // a checked attribute key, not a literal
        switch (kindOf(field)) {
        case QueryFieldKind::Text:
            if (m_joins)
                if (QString joined = m_joins->valueOf(field); !joined.isNull())
                    return joined;
            return on(QStringLiteral("COALESCE((SELECT COALESCE(O.OVERFLOWFIELDVALUE, V.FIELDVALUE) FROM VLUSERDEFINEDFIELDVALUES V "
                                     "LEFT JOIN VLOVERFLOWVALUES O ON O.OVERFLOWREQUIREMENTID = V.REQUIREMENTID AND O.OVERFLOWFIELDID = V.FIELDID "
                                     "WHERE V.REQUIREMENTID = R.ID AND V.FIELDID = %1), '')").arg(key), m_alias);
        default: {
            // For a positive key these kinds come only from an attribute found in the schema, so
            // attr() is not null. Blank values are filtered out, so a missing number reads as NULL
            // and not as 0.
            const QString column = m_schema.attr(field)->dataType == 3 ? QStringLiteral("V.NUMERICVALUE")
                                                                       : QStringLiteral("CAST(V.FIELDVALUE AS DOUBLE PRECISION)");
            return on(QStringLiteral("(SELECT %1 FROM VLUSERDEFINEDFIELDVALUES V WHERE V.REQUIREMENTID = R.ID AND V.FIELDID = %2 "
                                     "AND V.FIELDVALUE <> '')").arg(column, key), m_alias);
        }
        }
    }

    QueryFieldKind kindOf(int32_t field) const {
        const QuerySchema::Attr* attr = field > 0 ? m_schema.attr(field) : nullptr;
        // An attribute the schema does not hold gets data type 1, which queryFieldKind() treats as
        // text.
        return queryFieldKind(field, attr ? attr->dataType : 1);
    }

    // To be called just when its "?" takes its place in the text; binding out of turn would pair
    // values with the wrong placeholders.
    QString bind(QVariant v) {
        m_parameters.push_back(std::move(v));
        return QStringLiteral("?");
    }

private:
    // Two-valued: a comparison with a missing value is false, its negation true.
    static QString truth(const QString& c) { return QStringLiteral("CASE WHEN ") + c + QStringLiteral(" THEN 1 ELSE 0 END = 1"); }

    QString comparison(const QueryComparison& c) {
        const QueryFieldKind kind = kindOf(c.field);
        if (kind == QueryFieldKind::List)
            return listComparison(c);
        const QString field = fieldSql(c.field);
        // Tested before any conversion, since "<no entry>" is neither a number nor a date. Only
        // the first value is looked at, and only for attributes.
        if (c.field > 0 && !c.values.empty() && c.values.front().text.compare(kNoEntry, Qt::CaseInsensitive) == 0)
            return noEntry(c, field, kind);
        const bool text = kind == QueryFieldKind::Text;
        const QString lhs = text ? QStringLiteral("LOWER(") + field + u')' : field;
        const auto value = [&](const QueryValue& v) {
            // The literals must already be known to convert for this field, since the optional is
            // read without a test.
            const QString p = bind(*queryBoundValue(kind, v.text));
            return text ? QStringLiteral("LOWER(") + p + u')' : p;
        };
        if (kind == QueryFieldKind::TagNumber && (c.op == QueryOp::Equal || c.op == QueryOp::In || c.op == QueryOp::NotEqual)) {
            // A tag number selects the requirement and its descendants: long forms starting with its own.
            QStringList any;
            // "2.4" binds 00000000020000000004%, which matches 2.4 and 2.4.1 but not 2.40, whose
            // second level is 0000000040.
            for (const QueryValue& v : c.values)
                any << field + QStringLiteral(" LIKE ") + bind(queryBoundValue(kind, v.text)->toString() + u'%');
            const QString t = truth(u'(' + any.join(QStringLiteral(" OR ")) + u')');
            return c.op == QueryOp::NotEqual ? QStringLiteral("NOT (") + t + u')' : t;
        }
        switch (c.op) {
        case QueryOp::Between: {
            // Bound in two statements, because C++ does not fix the order in which the operands of
            // + are evaluated, and low must come before high.
            const QString low = value(c.values[0]);
            const QString high = value(c.values[1]);
            const QString b = truth(lhs + QStringLiteral(" BETWEEN ") + low + QStringLiteral(" AND ") + high);
            return c.negated ? QStringLiteral("NOT (") + b + u')' : b;
        }
        case QueryOp::Like: {
            QString pattern = c.values.front().text;
            // A backslash in the pattern is doubled so that it matches itself, while % and _ stay
            // wildcards.
            pattern.replace(u'\\', QStringLiteral("\\\\"));
            // A text: LOWER(field) LIKE LOWER(pattern) ESCAPE '\', without the lower-case copies on SQLite.
            if (text)
                return truth(QStringLiteral("VL_LIKE_NOCASE(") + field + QStringLiteral(", ") + bind(pattern) + u')');
            return truth(lhs + QStringLiteral(" LIKE LOWER(") + bind(pattern) + QStringLiteral(") ESCAPE '\\'"));
        }
        case QueryOp::In:
        case QueryOp::AllIn: {
            QStringList items;
            for (const QueryValue& v : c.values)
                items << value(v);
            if (c.op == QueryOp::AllIn && items.size() > 1)  // one value equals every one of several only if they are equal
                return truth(lhs + QStringLiteral(" = ") + items.join(QStringLiteral(" AND ") + lhs + QStringLiteral(" = ")));
            return truth(lhs + QStringLiteral(" IN (") + items.join(QStringLiteral(", ")) + u')');
        }
        // The negation stands outside the CASE, so a requirement whose field is NULL satisfies it.
        case QueryOp::NotEqual: return QStringLiteral("NOT (") + truth(lhs + QStringLiteral(" = ") + value(c.values.front())) + u')';
        default: break;
        }
        static const std::pair<QueryOp, const char*> ops[] = {
            {QueryOp::Equal, "="}, {QueryOp::Greater, ">"}, {QueryOp::GreaterEqual, ">="}, {QueryOp::Less, "<"}, {QueryOp::LessEqual, "<="}};
        QString op;
        for (const auto& [kindOp, sql] : ops)
            if (kindOp == c.op)
                op = QLatin1String(sql);
        return truth(lhs + u' ' + op + u' ' + value(c.values.front()));
    }

    // "<no entry>": the attribute holds no value.
    QString noEntry(const QueryComparison& c, const QString& field, QueryFieldKind kind) {
        // Neither test can be null, as text falls back to '' and IS NULL is two-valued, so truth()
        // is not needed.
        const QString empty = kind == QueryFieldKind::Text ? field + QStringLiteral(" = ''") : field + QStringLiteral(" IS NULL");
        return c.op == QueryOp::NotEqual ? QStringLiteral("NOT (") + empty + u')' : empty;
    }

    QString listComparison(const QueryComparison& c) {
        // Ends without its closing parenthesis so that an item test can follow; each use closes
        // it.
        const QString has = QStringLiteral("EXISTS (SELECT 1 FROM VLUSERDEFINEDLISTVALUES LV WHERE LV.REQUIREMENTID = %1.ID AND LV.FIELDID = %2")
                                .arg(m_alias).arg(c.field);
        const QString none = QStringLiteral("NOT ") + has + u')';
        const auto one = [&](const QueryValue& v) {
            return v.itemKey == 0 ? none : has + QStringLiteral(" AND LV.LISTITEMID = ") + bind(v.itemKey) + u')';
        };
        QStringList parts;
        // An attribute can have several list rows, so "all in" with items 5 and 7 needs an EXISTS
        // for each, joined by AND. Item key 0 asks that there be no row.
        for (const QueryValue& v : c.values)
            parts << one(v);
        const QString joined = u'(' + parts.join(c.op == QueryOp::AllIn ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
        return c.op == QueryOp::NotEqual ? QStringLiteral("NOT ") + joined : joined;
    }

    const QuerySchema& m_schema;
    std::vector<QVariant>& m_parameters;
    QString m_alias;
    TextJoins* m_joins;
};

}  // namespace

RequirementCriteria RequirementCriteria::compile(const QueryText& query, const QuerySchema& schema) {
    RequirementCriteria result;
    TextJoins joins;
    Compiler compiler(schema, result.parameters, QStringLiteral("R"), &joins);
    QStringList clauses;
    if (query.type) {
        result.reqTypeKey = query.type->typeKey;
        clauses << QStringLiteral("R.REQUIREMENTTYPEID = ") + compiler.bind(query.type->typeKey);
    }
    for (const QueryText::Clause& c : query.clauses) {
        switch (c.kind) {
        case QueryText::Clause::Kind::Criteria:
            if (c.criteria.condition)
                clauses << u'(' + compiler.condition(*c.criteria.condition) + u')';
            break;
        case QueryText::Clause::Kind::Rel:
            clauses << compiler.relation(c.rel);
            break;
        case QueryText::Clause::Kind::Sort: {
            SortColumn s;
            s.descending = c.sort.descending;
            s.tag = c.sort.field == -2 || c.sort.field == -3;
            // The sorter shares the joins but not the parameters, because result.parameters must
            // match the "?" of the predicate alone.
            std::vector<QVariant> none;
            Compiler sorter(schema, none, QStringLiteral("R"), &joins);
            s.sql = s.tag ? QString() : sorter.fieldSql(c.sort.field);
            // Replaces what fieldSql() gave: a list sorts by the lowest rank among its selected
            // items, so ranks 5 and 2 sort as 2.
            if (c.sort.field > 0 && sorter.kindOf(c.sort.field) == QueryFieldKind::List)
                s.sql = QStringLiteral("(SELECT MIN(LI.ITEMRANK) FROM VLUSERDEFINEDLISTVALUES LV JOIN VLUSERDEFINEDLISTITEMS LI ON "
                                       "LI.ITEMID = LV.LISTITEMID WHERE LV.REQUIREMENTID = R.ID AND LV.FIELDID = %1)").arg(c.sort.field);
            else if (c.sort.field > 0 && sorter.kindOf(c.sort.field) == QueryFieldKind::Text)
                s.sql = QStringLiteral("LOWER(") + s.sql + u')';
            result.sorts.push_back(std::move(s));
            break;
        }
        }
    }
    result.predicate = clauses.join(QStringLiteral(" AND "));
    // Sorts may have added attributes too, so the joins are taken only after the loop.
    result.joins = joins.sql();
    result.joinedTextAttrs = joins.keys();
    return result;
}

RequirementCriteria RequirementCriteria::compileCriteria(const QueryCriteria& criteria, const QuerySchema& schema) {
    RequirementCriteria result;
    result.reqTypeKey = criteria.type.typeKey;
    // With no joins passed, text attributes are read by subqueries and the predicate needs no
    // table beyond R.
    result.predicate = Compiler(schema, result.parameters).criteria(criteria);
    return result;
}

}  // namespace repository
