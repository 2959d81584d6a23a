#pragma once

#include "com/object.h"

#include <QString>

#include <vector>

namespace xml {

class Node;

// The selection patterns of selectNodes and selectSingleNode: location paths
// of child steps ("a/b"), descendant steps ("//a", "a//b"), an absolute start
// ("/a"), ".", "..", "*", "@name", and predicates "[@name='value']" (or
// double quotes), "[@name]" and "[n]" (1-based position). Anything else is
// refused with a clear error when the pattern is made. Results are in
// document order without repeats.
class SelectionPattern {
public:
    explicit SelectionPattern(const QString& pattern);
    std::vector<com::Ptr<Node>> select(Node& context) const;

private:
    struct Predicate {
        enum Kind { HasAttribute, AttributeEquals, Position } kind;
        QString name;
        QString value;
        int position = 0;
    };
    struct Step {
        enum Kind { Child, Self, Parent, Attribute } kind = Child;
        bool descendant = false;
        QString name;  // "*" for any
        std::vector<Predicate> predicates;
    };

    void parse();
    Step parseStep();
    Predicate parsePredicate();
    QString parseName();
    [[noreturn]] void fail(const QString& expected) const;
    bool matches(const Step& step, const Node& node) const;

    QString m_text;
    qsizetype m_at = 0;
    bool m_absolute = false;
    std::vector<Step> m_steps;
};

}  // namespace xml
