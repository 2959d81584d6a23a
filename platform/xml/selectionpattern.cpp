/*
 * Turns a pattern text into a list of steps once, in the constructor, and then runs those steps
 * against any context node. The parse functions share the cursor m_at: each one starts where the
 * last stopped and leaves it just past what it consumed, and fail raises an error at that place
 * without returning. select uses the finished steps and changes no member, so one pattern can
 * serve many selections. Attribute tests are decided in matches, positions in select, because a
 * position depends on the neighbouring nodes.
 */
#include "xml/selectionpattern.h"

#include "xml/node.h"

#include <unordered_set>

namespace xml {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// A colon is accepted inside a name but not at its start. A prefixed name such as "p:a" is
// therefore one plain string, compared whole with the node's name.
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.' || c == u':'; }

// Adds a child before its own descendants, which gives document order. The node itself is left
// out, and the recursion goes as deep as the tree.
void descendants(Node& node, std::vector<Node*>& out) {
    for (const com::Ptr<Node>& child : node.children()) {
        out.push_back(child.get());
        descendants(*child, out);
    }
}

}  // namespace

SelectionPattern::SelectionPattern(const QString& pattern) : m_text(pattern.trimmed()) { parse(); }

// m_at counts from 0 in the trimmed text and the message from 1: "a/" fails with m_at = 2 and
// reports position 3.
void SelectionPattern::fail(const QString& expected) const {
    raiseDomError(QStringLiteral("Expected %1 at position %2 of the selection pattern \"%3\".")
                      .arg(expected)
                      .arg(m_at + 1)
                      .arg(m_text));
}

void SelectionPattern::parse() {
    if (m_text.isEmpty())
        fail(QStringLiteral("a location step"));
    // Belongs to the step about to be parsed, not the one before it. For "//a//b" the leading
    // slashes set it for a, and the pair after a sets it again for b.
    bool descendant = false;
    if (m_text.startsWith(u'/')) {
        m_absolute = true;
        m_at = 1;
        if (m_at < m_text.size() && m_text[m_at] == u'/') {
            descendant = true;
            ++m_at;
        }
    }
    // A step must follow every slash, so "/" alone and "a/" are refused by parseStep rather than
    // here.
    for (;;) {
        Step step = parseStep();
        step.descendant = descendant;
        m_steps.push_back(std::move(step));
        if (m_at == m_text.size())
            return;
        if (m_text[m_at] != u'/')
            fail(QStringLiteral("\"/\" or the end"));
        ++m_at;
        descendant = m_at < m_text.size() && m_text[m_at] == u'/';
        if (descendant)
            ++m_at;
    }
}

QString SelectionPattern::parseName() {
    const qsizetype start = m_at;
    if (m_at < m_text.size() && isNameStart(m_text[m_at]))
        while (m_at < m_text.size() && isNameChar(m_text[m_at]))
            ++m_at;
    if (m_at == start)
        fail(QStringLiteral("a name"));
    return m_text.mid(start, m_at - start);
}

SelectionPattern::Step SelectionPattern::parseStep() {
    Step step;
    // ".." has to be tested before ".", or its first dot would be taken as a complete step and the
    // second would be an error.
    if (m_text.mid(m_at, 2) == u"..") {
        step.kind = Step::Parent;
        m_at += 2;
    } else if (m_at < m_text.size() && m_text[m_at] == u'.') {
        step.kind = Step::Self;
        ++m_at;
    } else if (m_at < m_text.size() && m_text[m_at] == u'*') {
        step.name = QStringLiteral("*");
        ++m_at;
    } else if (m_at < m_text.size() && m_text[m_at] == u'@') {
        ++m_at;
        step.kind = Step::Attribute;
        step.name = parseName();
    } else {
        step.name = parseName();
    }
    while (m_at < m_text.size() && m_text[m_at] == u'[') {
        ++m_at;
        step.predicates.push_back(parsePredicate());
        if (m_at >= m_text.size() || m_text[m_at] != u']')
            fail(QStringLiteral("\"]\""));
        ++m_at;
    }
    return step;
}

// Begins after "[" and stops before "]", which parseStep checks and consumes. Blanks are allowed
// around the parts, but just the space character counts.
SelectionPattern::Predicate SelectionPattern::parsePredicate() {
    auto skipBlanks = [this] {
        while (m_at < m_text.size() && m_text[m_at] == u' ')
            ++m_at;
    };
    skipBlanks();
    Predicate p{Predicate::HasAttribute, {}, {}, 0};
    if (m_at < m_text.size() && m_text[m_at].isDigit()) {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at].isDigit())
            ++m_at;
        p.kind = Predicate::Position;
        p.position = m_text.mid(start, m_at - start).toInt();
        // toInt answers 0 for a number too large for int, so such a number is refused here
        // together with "[0]".
        if (p.position < 1)
            fail(QStringLiteral("a position from 1"));
    } else {
        if (m_at >= m_text.size() || m_text[m_at] != u'@')
            fail(QStringLiteral("\"@\" or a position"));
        ++m_at;
        p.name = parseName();
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == u'=') {
            ++m_at;
            skipBlanks();
            if (m_at >= m_text.size() || (m_text[m_at] != u'\'' && m_text[m_at] != u'"'))
                fail(QStringLiteral("a quoted value"));
            const QChar quote = m_text[m_at++];
            // The value runs to the next quotation mark of the same kind, with no escapes; the
            // other kind may appear inside, as in [@a='say "x"'].
            const qsizetype end = m_text.indexOf(quote, m_at);
            if (end < 0)
                fail(QStringLiteral("the closing quotation mark"));
            p.kind = Predicate::AttributeEquals;
            p.value = m_text.mid(m_at, end - m_at);
            m_at = end + 1;
        }
    }
    skipBlanks();
    return p;
}

// "*" still requires the wanted node type, so texts and comments do not match a child step.
bool SelectionPattern::matches(const Step& step, const Node& node) const {
    const NodeType wanted = step.kind == Step::Attribute ? NodeType::Attribute : NodeType::Element;
    if (node.nodeType() != wanted || (step.name != u"*" && node.name() != step.name))
        return false;
    for (const Predicate& p : step.predicates) {
        if (p.kind == Predicate::Position)
            continue;
        const Node* a = node.attribute(p.name);
        if (!a || (p.kind == Predicate::AttributeEquals && a->value() != p.value))
            return false;
    }
    return true;
}

std::vector<com::Ptr<Node>> SelectionPattern::select(Node& context) const {
    Node* start = &context;
    // Climbs to the topmost node, normally the document, so that "/a" looks for a among the
    // document's children.
    if (m_absolute)
        while (start->parent())
            start = start->parent();
    std::vector<Node*> current{start};
    for (const Step& step : m_steps) {
        std::vector<Node*> next;
        // Made anew for each step, so repeats are removed within a step while a later step may
        // return to a node, as in "a/../a".
        std::unordered_set<const Node*> seen;
        for (Node* c : current) {
            std::vector<Node*> candidates;
            if (step.kind == Step::Self) {
                candidates.push_back(c);
            } else if (step.kind == Step::Parent) {
                if (c->parent())
                    candidates.push_back(c->parent());
            } else {
                std::vector<Node*> scope;
                if (step.descendant) {
                    // The node itself is in the scope because its own children are candidates too:
                    // "//a" also finds an a directly below the start.
                    scope.push_back(c);
                    descendants(*c, scope);
                } else {
                    scope.push_back(c);
                }
                for (Node* s : scope) {
                    const auto& pool = step.kind == Step::Attribute ? s->attributeNodes() : s->children();
                    // Restarts for each parent, so "//a[2]" gives the second a of every parent
                    // that has one, not the second in the document. Only nodes that passed matches
                    // are counted: with "a[@x][1]", an a without x does not use up position 1.
                    int position = 0;
                    for (const com::Ptr<Node>& n : pool) {
                        if (!matches(step, *n))
                            continue;
                        ++position;
                        bool atPosition = true;
                        for (const Predicate& p : step.predicates)
                            if (p.kind == Predicate::Position && p.position != position)
                                atPosition = false;
                        if (atPosition)
                            candidates.push_back(n.get());
                    }
                }
            }
            for (Node* n : candidates)
                if (seen.insert(n).second)
                    next.push_back(n);
        }
        current = std::move(next);
    }
    std::vector<com::Ptr<Node>> result;
    result.reserve(current.size());
    for (Node* n : current)
        result.emplace_back(n);
    return result;
}

}  // namespace xml
