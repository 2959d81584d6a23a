// The text engine of Format.
#include "vb/format.h"

#include "vb/formatpattern_p.h"
#include "vb/textfunctions.h"

#include <vector>

namespace vb {

QString formatText(const QString& text, const QString& pattern) {
    const QStringList sections = detail::splitSections(pattern);
    const QString section = text.isEmpty() && sections.size() > 1 ? sections[1] : sections[0];

    struct Item {
        bool placeholder;
        QChar kind;    // "@" or "&"
        QString text;  // literal
    };
    std::vector<Item> items;
    bool leftToRight = false;
    enum { AsIs, Lower, Upper } caseMode = AsIs;
    qsizetype placeholders = 0;
    for (qsizetype pos = 0; pos < section.size();) {
        QString literal;
        if (detail::readLiteral(section, pos, literal)) {
            items.push_back({false, {}, literal});
            continue;
        }
        const QChar c = section[pos++];
        if (c == u'@' || c == u'&') {
            items.push_back({true, c, {}});
            ++placeholders;
        } else if (c == u'!') {
            leftToRight = true;
        } else if (c == u'<') {
            caseMode = Lower;
        } else if (c == u'>') {
            caseMode = Upper;
        } else {
            items.push_back({false, {}, QString(c)});
        }
    }

    const QString value = caseMode == Lower ? lCase(text) : caseMode == Upper ? uCase(text) : text;
    QString out;
    if (placeholders == 0) {
        for (const Item& item : items)
            out += item.text;
        return out + value;
    }
    // Characters beyond the placeholders stay with the first (right to left)
    // or the last (left to right) placeholder.
    const qsizetype extra = std::max<qsizetype>(0, value.size() - placeholders);
    const qsizetype missing = std::max<qsizetype>(0, placeholders - value.size());
    qsizetype next = 0;  // next character of value
    qsizetype index = 0;  // placeholder number
    for (const Item& item : items) {
        if (!item.placeholder) {
            out += item.text;
            continue;
        }
        const bool filled = leftToRight ? index < value.size() : index >= missing;
        if (!filled) {
            if (item.kind == u'@')
                out += u' ';
        } else {
            qsizetype take = 1;
            if (!leftToRight && next == 0)
                take += extra;
            if (leftToRight && index == placeholders - 1)
                take += extra;
            out += value.mid(next, take);
            next += take;
        }
        ++index;
    }
    return out;
}

}  // namespace vb
