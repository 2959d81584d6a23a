/*
 * Parses a query text by recursive descent into a QueryText, resolving types, attributes and list
 * entries to keys through the schema on the way. The methods share one cursor, so each reads on
 * where the last one stopped. The type selector has to be read before the clauses, because it sets
 * the scope in which their types and attributes are looked up. Within a clause the path runs from
 * condition down to comparison, field and value. Malformed text goes to the cursor's fail and an
 * unknown element to its missing; the code after such a call relies on its not returning.
 */
#include "repository/query/queryparser.h"

#include "repository/query/criterialexer.h"
#include "repository/query/queryerrors.h"
#include "repository/query/queryschema.h"
#include "repository/query/queryvalues.h"

#include <QStringList>

namespace repository {

namespace {

using Kind = CriteriaToken::Kind;

// Decides in value() whether an operand is resolved to an entry key or kept as text. check()
// decides by queryFieldKind instead, so the two have to agree on which data types are lists.
bool isListType(int32_t dataType) {
    return dataType == 0 || dataType == 10;
}

// Matched without regard to case. For a list attribute entry() turns it into a value without an
// entry; for other attributes it stays a text, and check() limits the operators it may stand with.
const QString kNoEntry = QStringLiteral("<no entry>");

class Parser {
public:
    // The whole text is tokenized here, so an error of the lexer comes before any error of the
    // parser. The schema is held by reference and has to outlive the parser.
    Parser(const QString& text, QueryForm form, const QuerySchema& schema, const QString& source, bool checkTypes)
        : m_cursor(tokenizeCriteria(text, source), source), m_form(form), m_schema(schema), m_checkTypes(checkTypes) {}

    QueryText run() {
        QueryText query;
        // The form without a type takes exactly one Criteria clause and no Sort or RelCriteria;
        // m_scope stays null, so attributes are looked up in the query's own project.
        if (m_cursor.takeWord(u"Requirement")) {
            m_cursor.expectSymbol(u".");
            QueryText::Clause clause;
            clause.criteria = criteria(QueryTypeRef{});
            query.clauses.push_back(std::move(clause));
        } else if (m_cursor.takeWord(u"ReqType")) {
            m_cursor.expectSymbol(u".");
            m_cursor.expectWord(u"Key");
            m_cursor.expectSymbol(u"(");
            query.type = typeSelector();
            m_cursor.expectSymbol(u")");
            m_scope = m_schema.scope(query.type->pointerKey);
            while (!m_cursor.atEnd()) {
                const QueryTypeRef on = clausePrefix(query.type->pointerKey);
                // Comparing the type keys is enough, because clausePrefix copies the pointer key
                // from the selector.
                if (on.typeKey != query.type->typeKey)
                    m_cursor.fail(QStringLiteral("the clause names another requirement type."));
                m_cursor.expectSymbol(u".");
                QueryText::Clause clause;
                // Only peeked at, since sort(), relation() and criteria() each expect their own
                // keyword. Any other word falls to criteria(), which rejects it.
                if (m_cursor.peek().isWord(u"Sort")) {
                    clause.kind = QueryText::Clause::Kind::Sort;
                    clause.sort = sort();
                } else if (m_cursor.peek().isWord(u"RelCriteria")) {
                    clause.kind = QueryText::Clause::Kind::Rel;
                    clause.rel = relation(on);
                } else {
                    clause.criteria = criteria(on);
                }
                query.clauses.push_back(std::move(clause));
            }
        } else {
            m_cursor.fail(QStringLiteral("\"Requirement\" or \"ReqType\" is expected."));
        }
        // Matters for the "Requirement" form; the loop over the clauses of a typed query ends only
        // at the end of the text.
        if (!m_cursor.atEnd())
            m_cursor.fail(QStringLiteral("the text goes on after the query."));
        return query;
    }

private:
    // Without a selected scope the query's own project is used.
    const QuerySchema& scope() const { return m_scope ? *m_scope : m_schema; }

    // The requirement type of "ReqType.Key(...)": form 2 "key" or "pointer.key" (a number with a
    // fraction in the lexer), form 1 "prefix" or "projectPrefix.prefix", form 3 "{type}" or
    // "{project}.{type}".
    QueryTypeRef typeSelector() {
        QueryTypeRef ref;
        if (m_form == QueryForm::Stored) {
            const CriteriaToken t = m_cursor.peek();
            if (t.kind == Kind::Number && t.text.contains(u'.')) {
                m_cursor.take();
                // Split as text and not read as a decimal number, in which 3.1 and 3.10 would be
                // equal: "3.10" is pointer 3 and type 10.
                const QStringList parts = t.text.split(u'.');
                bool okPointer = false, okType = false;
                ref.pointerKey = parts.value(0).toInt(&okPointer);
                ref.typeKey = parts.value(1).toInt(&okType);
                if (parts.size() != 2 || !okPointer || !okType)
                    m_cursor.fail(QStringLiteral("a requirement type key is expected."));
                const QuerySchema::Related* related = m_schema.relatedByKey(ref.pointerKey);
                if (!related)
                    m_cursor.missing(QStringLiteral("the project points into no project %1.").arg(ref.pointerKey));
                // A pointer can be known while its project has no schema at hand; its types cannot
                // be looked up then, so this is reported as a missing element too.
                if (!related->schema)
                    m_cursor.missing(QStringLiteral("the project %1 is not open.").arg(ref.pointerKey));
            } else {
                ref.typeKey = m_cursor.takeInteger();
            }
            checkType(ref);
            return ref;
        }
        // Whether this name is a project or a type shows only at the next token: a dot after it
        // makes it the project.
        const CriteriaToken first = name();
        if (m_cursor.takeSymbol(u".")) {
            // A reference into the project itself names its type alone.
            if (m_form == QueryForm::Portable && first.text.compare(m_schema.projectGuid, Qt::CaseInsensitive) == 0) {
                // pointerKey stays at its default here, so the type counts as one of the base
                // project.
                ref.typeKey = typeOf(name(), m_schema);
                return ref;
            }
            const QuerySchema::Related* related =
                m_form == QueryForm::Portable ? m_schema.relatedByGuid(first.text) : m_schema.relatedByPrefix(first.text);
            if (!related)
                m_cursor.missing(QStringLiteral("the project points into no project \"%1\".").arg(first.text));
            ref.pointerKey = related->pointerKey;
            if (!related->schema)
                m_cursor.missing(QStringLiteral("the project \"%1\" is not open.").arg(first.text));
            ref.typeKey = typeOf(name(), *related->schema);
            return ref;
        }
        ref.typeKey = typeOf(first, m_schema);
        return ref;
    }

    // A prefix word (form 1) or a GUID (form 3).
    CriteriaToken name() {
        const CriteriaToken t = m_cursor.peek();
        const Kind expected = m_form == QueryForm::Portable ? Kind::Guid : Kind::Word;
        if (t.kind != expected)
            m_cursor.fail(m_form == QueryForm::Portable ? QStringLiteral("a GUID is expected.")
                                                        : QStringLiteral("a requirement type prefix is expected."));
        return m_cursor.take();
    }

    // The schema is passed in and not taken from scope(), because the selector looks up its type
    // before m_scope is set.
    int32_t typeOf(const CriteriaToken& t, const QuerySchema& in) {
        const QuerySchema::Type* type = m_form == QueryForm::Portable ? in.typeByGuid(t.text) : in.typeByPrefix(t.text);
        if (!type)
            m_cursor.missing(QStringLiteral("the project holds no requirement type \"%1\".").arg(t.text));
        return type->key;
    }

    // Needed for the stored form alone, where the key comes straight from the text; the other
    // forms get it from a lookup that fails by itself. With m_checkTypes off, an unknown key is
    // let through.
    void checkType(const QueryTypeRef& ref) {
        const QuerySchema* in = m_schema.scope(ref.pointerKey);
        if (m_checkTypes && in && !in->type(ref.typeKey))
            m_cursor.missing(QStringLiteral("the project holds no requirement type %1.").arg(ref.typeKey));
    }

    // "K" of "K.Criteria(...)" in the selected project.
    QueryTypeRef clausePrefix(int32_t pointerKey) {
        // A clause names its type without the project, so the pointer key is carried over: after
        // ReqType.Key(3.12) the clauses begin with 12.
        QueryTypeRef ref{pointerKey, 0};
        if (m_form == QueryForm::Stored) {
            ref.typeKey = m_cursor.takeInteger();
            checkType(ref);
        } else {
            ref.typeKey = typeOf(name(), scope());
        }
        return ref;
    }

    QueryCriteria criteria(const QueryTypeRef& type) {
        QueryCriteria c{type, std::nullopt};
        m_cursor.expectWord(u"Criteria");
        m_cursor.expectSymbol(u"(");
        // "Criteria()" is valid and leaves the condition unset, which differs from a condition
        // without operands.
        if (m_cursor.takeSymbol(u")"))
            return c;
        c.condition = condition();
        m_cursor.expectSymbol(u")");
        return c;
    }

    QuerySort sort() {
        QuerySort s;
        m_cursor.expectWord(u"Sort");
        m_cursor.expectSymbol(u"(");
        s.field = field().field;
        m_cursor.expectWord(u"order");
        const CriteriaToken dir = m_cursor.take();
        // The direction may be a bare word or a quoted text; which one it was is kept beside its
        // meaning.
        s.quotedDirection = dir.kind == Kind::Quoted;
        if (dir.kind != Kind::Word && dir.kind != Kind::Quoted)
            m_cursor.fail(QStringLiteral("\"ascending\" or \"descending\" is expected."));
        if (dir.text.compare(u"descending", Qt::CaseInsensitive) == 0)
            s.descending = true;
        else if (dir.text.compare(u"ascending", Qt::CaseInsensitive) != 0)
            m_cursor.fail(QStringLiteral("\"ascending\" or \"descending\" is expected."));
        m_cursor.expectSymbol(u")");
        return s;
    }

    QueryRelExpression relation(const QueryTypeRef& on) {
        QueryRelExpression r;
        r.sourceType = on;
        m_cursor.expectWord(u"RelCriteria");
        m_cursor.expectSymbol(u"(");
        // The optional words have a fixed order: Not, the direction, then direct. "Not traceto
        // direct" is read, "direct traceto" fails for want of a direction.
        r.negated = m_cursor.takeWord(u"Not");
        static const std::pair<const char16_t*, QueryRelation> directions[] = {
            {u"traceto", QueryRelation::TraceTo}, {u"tracefrom", QueryRelation::TraceFrom},
            {u"parent", QueryRelation::Parent}, {u"child", QueryRelation::Child}};
        bool found = false;
        for (const auto& [word, relation] : directions)
            if (m_cursor.takeWord(word)) {
                r.relation = relation;
                found = true;
                break;
            }
        if (!found)
            m_cursor.fail(QStringLiteral("\"traceto\", \"tracefrom\", \"parent\" or \"child\" is expected."));
        r.directOnly = m_cursor.takeWord(u"direct");
        do {
            // At least one related type has to follow, each with its own Criteria and with no
            // comma between them. They are looked up in the same project as the source type.
            const QueryTypeRef type = clausePrefix(on.pointerKey);
            m_cursor.expectSymbol(u".");
            r.expressions.push_back(criteria(type));
        } while (!m_cursor.peek().isSymbol(u")"));
        m_cursor.expectSymbol(u")");
        return r;
    }

    QueryCondition condition() {
        // OR binds loosest, so it is read outermost: "a OR b AND c" becomes Or(a, And(b, c)).
        return joined(QueryCondition::Kind::Or, u"OR", [this] { return conjunction(); });
    }

    QueryCondition conjunction() {
        return joined(QueryCondition::Kind::And, u"AND", [this] { return unary(); });
    }

    // Reads operands parted by one word into a single flat node: "a AND b AND c" gives one And
    // with three operands. A lone operand is returned as it is, without a node around it.
    template <class Next>
    QueryCondition joined(QueryCondition::Kind kind, QStringView word, Next next) {
        QueryCondition first = next();
        if (!m_cursor.peek().isWord(word))
            return first;
        QueryCondition all;
        all.kind = kind;
        all.operands.push_back(std::move(first));
        while (m_cursor.takeWord(word))
            all.operands.push_back(next());
        return all;
    }

    QueryCondition unary() {
        // Held until this call returns. Both ways to go deeper, NOT and parentheses, come through
        // unary(), so each level has a Nesting of its own.
        const CriteriaCursor::Nesting level(m_cursor);
        QueryCondition c;
        if (m_cursor.takeWord(u"NOT")) {
            c.kind = QueryCondition::Kind::Not;
            // Takes one unary and not a whole condition, so "NOT a AND b" means And(Not(a), b).
            c.operands.push_back(unary());
            return c;
        }
        if (m_cursor.takeSymbol(u"(")) {
            // Parentheses get a node of their own, so they remain visible in the tree and are not
            // folded into the operators around them.
            c.kind = QueryCondition::Kind::Group;
            c.operands.push_back(condition());
            m_cursor.expectSymbol(u")");
            return c;
        }
        c.comparison = comparison();
        return c;
    }

    // A field as read: attr is set for an attribute of the project and null for a system field,
    // and value() chooses how to read an operand by it.
    struct Field {
        int32_t field = 0;
        bool quoted = false;
        const QuerySchema::Attr* attr = nullptr;
    };

    Field field() {
        Field f;
        const CriteriaToken t = m_cursor.peek();
        // A quoted code is accepted in each of the three forms, with blanks around the number
        // allowed; the checks below then apply to it as to a bare one.
        if (t.kind == Kind::Quoted) {
            m_cursor.take();
            bool ok = false;
            f.field = t.text.trimmed().toInt(&ok);
            f.quoted = true;
            if (!ok)
                m_cursor.fail(QStringLiteral("a field code is expected."));
        } else if (m_form == QueryForm::Prefixed && t.kind == Kind::Bracketed) {
            m_cursor.take();
            f.attr = scope().attrByLabel(t.text);
            if (!f.attr)
                m_cursor.missing(QStringLiteral("the project holds no attribute \"%1\".").arg(t.text));
        } else if (m_form == QueryForm::Portable && t.kind == Kind::Guid) {
            m_cursor.take();
            f.attr = scope().attrByGuid(t.text);
            if (!f.attr)
                m_cursor.missing(QStringLiteral("the project holds no attribute %1.").arg(t.text));
        } else {
            f.field = m_cursor.takeInteger();
        }
        if (f.attr) {
            f.field = f.attr->key;
        } else if (f.field > 0) {
            // Positive codes are attribute keys, which the other forms replace by a label or GUID.
            // In form 1 a quoted "5" therefore fails, while the system field "-1" passes.
            if (m_form != QueryForm::Stored)
                m_cursor.fail(QStringLiteral("an attribute is named by its key in the stored form only."));
            f.attr = scope().attr(f.field);
            if (!f.attr)
                m_cursor.missing(QStringLiteral("the project holds no attribute %1.").arg(f.field));
        } else if (!isSystemField(f.field)) {
            m_cursor.fail(QStringLiteral("criteria on the field %1 are not supported.").arg(f.field));
        }
        return f;
    }

    // A closed list: 0 and negative codes not in it, such as -5, are refused.
    static bool isSystemField(int32_t code) {
        for (const int32_t known : {-1, -2, -3, -4, -7, -16, -17, -19, -20})
            if (code == known)
                return true;
        return false;
    }

    QueryValue value(const Field& f) {
        const CriteriaToken t = m_cursor.peek();
        QueryValue v;
        // Has to come before the test of the token kinds, because a list entry may be a GUID,
        // which that test would refuse.
        if (f.attr && isListType(f.attr->dataType))
            return entry(*f.attr);
        if (t.kind != Kind::Quoted && t.kind != Kind::Word && t.kind != Kind::Number && !t.isSymbol(u"-"))
            m_cursor.fail(QStringLiteral("a value is expected."));
        // The lexer can give the sign as a symbol of its own; it is joined to the number again, so
        // "-" and "5" become the text "-5".
        if (t.isSymbol(u"-")) {
            m_cursor.take();
            const CriteriaToken n = m_cursor.peek();
            if (n.kind != Kind::Number)
                m_cursor.fail(QStringLiteral("a number is expected."));
            v.text = u'-' + m_cursor.take().text;
            return v;
        }
        m_cursor.take();
        v.text = t.text;
        v.quoted = t.kind == Kind::Quoted;
        return v;
    }

    // A list entry: form 2 its key, form 1 its text, form 3 its GUID; "<no entry>" or key 0 = no
    // entry chosen.
    QueryValue entry(const QuerySchema::Attr& attr) {
        const CriteriaToken t = m_cursor.peek();
        QueryValue v;
        if (t.kind == Kind::Quoted && t.text.compare(kNoEntry, Qt::CaseInsensitive) == 0) {
            m_cursor.take();
            return v;
        }
        const QuerySchema::Item* item = nullptr;
        if (m_form == QueryForm::Stored) {
            if (t.kind == Kind::Quoted) {
                m_cursor.take();
                bool ok = false;
                v.itemKey = t.text.trimmed().toInt(&ok);
                if (!ok)
                    m_cursor.fail(QStringLiteral("a list entry key is expected."));
            } else {
                v.itemKey = m_cursor.takeInteger();
            }
            // Key 0 means that no entry is chosen, so it is not looked up in the attribute's
            // entries.
            if (v.itemKey == 0)
                return v;
            item = QuerySchema::item(attr, v.itemKey);
        } else if (m_form == QueryForm::Prefixed) {
            if (t.kind != Kind::Quoted)
                m_cursor.fail(QStringLiteral("a quoted list entry is expected."));
            m_cursor.take();
            item = QuerySchema::itemByText(attr, t.text);
        } else {
            if (t.kind != Kind::Guid)
                m_cursor.fail(QStringLiteral("a list entry GUID is expected."));
            m_cursor.take();
            item = QuerySchema::itemByGuid(attr, t.text);
        }
        // One test for all three lookups: by key, by text and by GUID.
        if (!item)
            m_cursor.missing(QStringLiteral("the attribute \"%1\" has no entry %2.").arg(attr.label, t.text));
        v.itemKey = item->key;
        return v;
    }

    QueryComparison comparison() {
        // Noted before the cursor moves on, so that check() reports the start of the comparison
        // and not the token after it.
        const int start = m_cursor.peek().position;
        QueryComparison c = comparisonAt();
        check(c, start);
        return c;
    }

    // Values that do not convert to the field's kind, and operators the kind does not take.
    void check(const QueryComparison& c, int start) {
        const QuerySchema::Attr* attr = c.field > 0 ? scope().attr(c.field) : nullptr;
        const QueryFieldKind kind = queryFieldKind(c.field, attr ? attr->dataType : 1);
        const auto fail = [&](const QString& what) { raiseQueryTextError(m_cursor.source(), start, what); };
        // The values of a list are already resolved by entry(), so only the operator is left to
        // test.
        if (kind == QueryFieldKind::List) {
            if (c.op != QueryOp::Equal && c.op != QueryOp::NotEqual && c.op != QueryOp::In && c.op != QueryOp::AllIn)
                fail(QStringLiteral("a list attribute compares with =, <>, in and all in only."));
            return;
        }
        if (c.op == QueryOp::Like && kind != QueryFieldKind::Text)
            fail(QStringLiteral("Like compares texts only."));
        for (const QueryValue& v : c.values) {
            // Tested before the conversion, which this text would not pass for a number, for
            // instance. Only attributes know it; on a system field it is a value like any other.
            if (c.field > 0 && v.text.compare(kNoEntry, Qt::CaseInsensitive) == 0) {
                if (c.op != QueryOp::Equal && c.op != QueryOp::NotEqual)
                    fail(QStringLiteral("\"<no entry>\" compares with = and <> only."));
                continue;
            }
            // Only the success of the conversion counts here; the value stays in the query as the
            // text that was written.
            if (!queryBoundValue(kind, v.text))
                fail(QStringLiteral("the value \"%1\" does not suit the field.").arg(v.text));
        }
    }

    QueryComparison comparisonAt() {
        const Field f = field();
        QueryComparison c;
        c.field = f.field;
        c.fieldQuoted = f.quoted;
        // A NOT after the field belongs to Between alone, as in "5 NOT Between 1 and 9". A NOT
        // before the field has already been taken by unary().
        c.negated = m_cursor.takeWord(u"NOT");
        if (m_cursor.peek().isWord(u"Between")) {
            c.opText = m_cursor.take().text;
            c.op = QueryOp::Between;
            c.values.push_back(value(f));
            // This "and" is consumed as part of Between, so joined() does not see it; in "5
            // Between 1 and 9 AND 6 = 2" only the second one links two conditions.
            m_cursor.expectWord(u"and");
            c.values.push_back(value(f));
            return c;
        }
        if (c.negated)
            m_cursor.fail(QStringLiteral("\"Between\" is expected."));
        const CriteriaToken op = m_cursor.peek();
        if (op.isWord(u"Like")) {
            m_cursor.take();
            c.op = QueryOp::Like;
            c.opText = op.text;
            c.values.push_back(value(f));
            return c;
        }
        if (op.isWord(u"all") || op.isWord(u"in")) {
            m_cursor.take();
            c.op = op.isWord(u"all") ? QueryOp::AllIn : QueryOp::In;
            // "all" is no operator by itself and has to be followed by "in".
            if (c.op == QueryOp::AllIn)
                m_cursor.expectWord(u"in");
            // One value or more, parted by commas: "5 in 8,9" gives two values, and an empty list
            // fails in value().
            do {
                c.values.push_back(value(f));
            } while (m_cursor.takeSymbol(u","));
            return c;
        }
        // Two spellings share NotEqual; opText keeps the one that was written.
        static const std::pair<const char16_t*, QueryOp> ops[] = {
            {u"=", QueryOp::Equal}, {u"<>", QueryOp::NotEqual}, {u"~=", QueryOp::NotEqual}, {u">", QueryOp::Greater},
            {u">=", QueryOp::GreaterEqual}, {u"<", QueryOp::Less}, {u"<=", QueryOp::LessEqual}};
        for (const auto& [symbol, kind] : ops)
            if (op.isSymbol(symbol)) {
                m_cursor.take();
                c.op = kind;
                c.opText = op.text;
                c.values.push_back(value(f));
                return c;
            }
        m_cursor.fail(QStringLiteral("a comparison is expected."));
    }

    CriteriaCursor m_cursor;
    QueryForm m_form;
    const QuerySchema& m_schema;
    // Set once by run() after the type selector and null before that.
    const QuerySchema* m_scope = nullptr;
    bool m_checkTypes;
};

}  // namespace

QueryText parseQueryText(const QString& text, QueryForm form, const QuerySchema& schema, const QString& source, bool checkTypes) {
    // The parser lives for this one call, so the schema reference it holds need not last longer.
    return Parser(text, form, schema, source, checkTypes).run();
}

}  // namespace repository
