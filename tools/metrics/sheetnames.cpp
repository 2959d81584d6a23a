#include "sheetnames.h"

namespace metrics {

namespace {
const QString kForbidden = QStringLiteral("[]:*?/\\");
constexpr QChar kReplacement = u'_';
constexpr QChar kApostrophe = u'\'';
// The file keeps a literal "_x" as "_x005F_x", and the limit counts what it keeps.
const QString kEscapedPair = QStringLiteral("_x");
constexpr qsizetype kEscapeGrowth = 6;

qsizetype storedLength(const QString& name) {
    return name.size() + kEscapeGrowth * name.count(kEscapedPair);
}

// `name` cut to at most `limit` as the file keeps it, never inside a surrogate pair.
QString fitted(QString name, qsizetype limit) {
    if (name.size() > limit)
        name.truncate(limit);
    while (!name.isEmpty() && (storedLength(name) > limit || name.back().isHighSurrogate()))
        name.chop(1);
    return name;
}

QString cleaned(const QString& wanted) {
    QString name = wanted.left(SheetNames::kMaxLength);
    for (QChar& c : name)
        if (kForbidden.contains(c))
            c = kReplacement;
    // Nor may a name begin or end with an apostrophe; a replaced one may make an "_x".
    do {
        name = fitted(name, SheetNames::kMaxLength);
        if (name.startsWith(kApostrophe))
            name[0] = kReplacement;
        if (name.endsWith(kApostrophe))
            name[name.size() - 1] = kReplacement;
    } while (storedLength(name) > SheetNames::kMaxLength);
    return name;
}
}  // namespace

SheetNames::SheetNames(const QStringList& taken) {
    for (const QString& name : taken)
        m_taken.insert(name.toLower());
}

bool SheetNames::isTaken(const QString& name) const {
    return m_taken.contains(name.toLower());
}

QString SheetNames::take(const QString& wanted, const QString& fallback) {
    QString base = cleaned(wanted);
    if (base.isEmpty())
        base = cleaned(fallback);
    QString name = base;
    for (int n = 2; isTaken(name); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        name = fitted(base, kMaxLength - suffix.size()) + suffix;
    }
    m_taken.insert(name.toLower());
    return name;
}

}  // namespace metrics
