/*
 * Turns a parsed query, or one criteria or relation expression of it, back into text in the form
 * asked for. The public functions each create a Writer, which walks clauses, criteria and
 * relations and joins the pieces; conditionText() gets comparison() as the callback that writes a
 * comparison. Types and attributes are looked up in the schema selected by a type's pointerKey, so
 * the scope has to be set before they are named. The form decides whether an element appears as
 * its key, as its prefix or label, or as its GUID.
 */
#include "repository/query/querywriter.h"

#include "repository/query/conditiontext.h"
#include "repository/query/queryschema.h"

#include <QStringList>

namespace repository {

namespace {

// A closing bracket inside the name is doubled so that it does not end the name early: a]b becomes
// [a]]b].
QString bracketed(QString name) {
    return u'[' + name.replace(u']', QStringLiteral("]]")) + u']';
}

class Writer {
public:
    Writer(QueryForm form, const QuerySchema& schema) : m_form(form), m_schema(schema) {}

    QString query(const QueryText& q) {
        // Without a type no scope is chosen, so names resolve in the schema given, and each clause
        // is written from its criteria.
        if (!q.type) {
            QStringList parts;
            for (const QueryText::Clause& c : q.clauses)
                parts << QStringLiteral("Requirement.") + criteria(c.criteria, false);
            return parts.join(u' ');
        }
        // Has to come before the first prefix(), which looks types up in this scope.
        m_scope = m_schema.scope(q.type->pointerKey);
        QStringList parts{QStringLiteral("ReqType.Key(") + typeSelector(*q.type) + u')'};
        for (const QueryText::Clause& c : q.clauses) {
            switch (c.kind) {
            case QueryText::Clause::Kind::Criteria: parts << prefix(c.criteria.type) + u'.' + criteria(c.criteria, false); break;
            case QueryText::Clause::Kind::Sort: parts << prefix(*q.type) + u'.' + sort(c.sort); break;
            case QueryText::Clause::Kind::Rel: parts << prefix(c.rel.sourceType) + u'.' + relation(c.rel); break;
            }
        }
        return parts.join(u' ');
    }

    // Leaves the type out; query() and relation() put its prefix in front. A missing condition
    // gives "Criteria()", or an empty text with conditionOnly.
    QString criteria(const QueryCriteria& c, bool conditionOnly) {
        const QString inner = c.condition ? condition(*c.condition) : QString();
        return conditionOnly ? inner : QStringLiteral("Criteria(") + inner + u')';
    }

    void setScope(int32_t pointerKey) { m_scope = m_schema.scope(pointerKey); }

    QString relClause(const QueryRelExpression& r) { return prefix(r.sourceType) + u'.' + relation(r); }

private:
    const QuerySchema& scope() const { return m_scope ? *m_scope : m_schema; }

    QString typeSelector(const QueryTypeRef& t) {
        if (t.pointerKey == 0)
            return prefix(t);
        // The related entry is looked up in the main schema, not in scope(), which by now stands
        // for the related one. Pointer 3 with type 12 is written 3.12 in the stored form.
        const QuerySchema::Related* r = m_schema.relatedByKey(t.pointerKey);
        switch (m_form) {
        case QueryForm::Stored: return QStringLiteral("%1.%2").arg(t.pointerKey).arg(t.typeKey);
        case QueryForm::Prefixed: return (r ? r->prefix : QString()) + u'.' + prefix(t);
        case QueryForm::Portable: return (r ? r->guid : QString()) + u'.' + prefix(t);
        }
        return {};
    }

    QString prefix(const QueryTypeRef& t) {
        if (m_form == QueryForm::Stored)
            return QString::number(t.typeKey);
        const QuerySchema::Type* type = scope().type(t.typeKey);
        // A type the scope does not hold is written as its key, whatever the form.
        if (!type)
            return QString::number(t.typeKey);
        return m_form == QueryForm::Prefixed ? type->prefix : type->guid;
    }

    QString sort(const QuerySort& s) {
        const QString dir = s.descending ? QStringLiteral("descending") : QStringLiteral("ascending");
        return QStringLiteral("Sort(") + field(s.field, false) + QStringLiteral(" order ") +
               (s.quotedDirection ? quoteQueryLiteral(dir) : dir) + u')';
    }

    QString relation(const QueryRelExpression& r) {
        static const char16_t* words[] = {u"", u"traceto", u"tracefrom", u"parent", u"child"};
        QStringList parts;
        if (r.negated)
            parts << QStringLiteral("Not");
        // The array is indexed by the numeric value of QueryRelation, so its order must follow the
        // enumerators.
        parts << QString::fromUtf16(words[int(r.relation)]);
        if (r.directOnly)
            parts << QStringLiteral("direct");
        for (const QueryCriteria& c : r.expressions)
            parts << prefix(c.type) + u'.' + criteria(c, false);
        return QStringLiteral("RelCriteria(") + parts.join(u' ') + u')';
    }

    QString condition(const QueryCondition& c) {
        return conditionText(c, [this](const QueryComparison& x) { return comparison(x); }, false);
    }

    QString field(int32_t code, bool quoted) {
        // System codes are written as numbers in every form. Quotes around a field are kept only
        // here, so a quoted -4 comes out as "-4" with its quotes.
        if (code < 0 || m_form == QueryForm::Stored)
            return quoted ? u'"' + QString::number(code) + u'"' : QString::number(code);
        const QuerySchema::Attr* attr = scope().attr(code);
        if (!attr)
            return QString::number(code);
        return m_form == QueryForm::Prefixed ? bracketed(attr->label) : attr->guid;
    }

    QString value(const QueryComparison& c, const QueryValue& v) {
        const QuerySchema::Attr* attr = c.field > 0 ? scope().attr(c.field) : nullptr;
        if (attr && (attr->dataType == 0 || attr->dataType == 10)) {
            // Item key 0 means that the list attribute has no entry. Another key without a
            // matching item is written as its number.
            if (v.itemKey == 0)
                return m_form == QueryForm::Stored ? QStringLiteral("0") : quoteQueryLiteral(QStringLiteral("<no entry>"));
            const QuerySchema::Item* item = QuerySchema::item(*attr, v.itemKey);
            if (m_form == QueryForm::Stored || !item)
                return QString::number(v.itemKey);
            return m_form == QueryForm::Prefixed ? quoteQueryLiteral(item->text) : item->guid;
        }
        return v.quoted ? quoteQueryLiteral(v.text) : v.text;
    }

    QString comparison(const QueryComparison& c) {
        QString out = field(c.field, c.fieldQuoted) + u' ';
        if (c.negated)
            out += QStringLiteral("NOT ");
        QStringList values;
        for (const QueryValue& v : c.values)
            values << value(c, v);
        switch (c.op) {
        // value(i) gives an empty string when the list is too short, where plain indexing would
        // run out of range.
        case QueryOp::Between: return out + c.opText + u' ' + values.value(0) + QStringLiteral(" and ") + values.value(1);
        case QueryOp::In: return out + QStringLiteral("in ") + values.join(u',');
        case QueryOp::AllIn: return out + QStringLiteral("all in ") + values.join(u',');
        default: return out + c.opText + u' ' + values.value(0);
        }
    }

    QueryForm m_form;
    const QuerySchema& m_schema;
    const QuerySchema* m_scope = nullptr;
};

}  // namespace

QString writeQueryText(const QueryText& query, QueryForm form, const QuerySchema& schema) {
    return Writer(form, schema).query(query);
}

QString writeQueryCriteria(const QueryCriteria& criteria, QueryForm form, const QuerySchema& schema, bool conditionOnly) {
    Writer writer(form, schema);
    // Without this, the attributes of a type from a related schema would be looked up in the main
    // one.
    writer.setScope(criteria.type.pointerKey);
    return writer.criteria(criteria, conditionOnly);
}

QString writeQueryRelExpression(const QueryRelExpression& rel, QueryForm form, const QuerySchema& schema) {
    Writer writer(form, schema);
    writer.setScope(rel.sourceType.pointerKey);
    return writer.relClause(rel);
}

// For example, the text say "hi" becomes "say ""hi""".
QString quoteQueryLiteral(const QString& text) {
    QString out = text;
    return u'"' + out.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace repository
