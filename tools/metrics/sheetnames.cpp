#include "sheetnames.h"

namespace metrics {

namespace {
const QString kForbidden = QStringLiteral("[]:*?/\\");
constexpr QChar kReplacement = u'_';
constexpr QChar kApostrophe = u'\'';

QString cleaned(const QString& wanted) {
    QString name = wanted.left(SheetNames::kMaxLength);
    for (QChar& c : name)
        if (kForbidden.contains(c))
            c = kReplacement;
    // Nor may a name begin or end with an apostrophe.
    if (name.startsWith(kApostrophe))
        name[0] = kReplacement;
    if (name.endsWith(kApostrophe))
        name[name.size() - 1] = kReplacement;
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
        name = base.left(kMaxLength - suffix.size()) + suffix;
    }
    m_taken.insert(name.toLower());
    return name;
}

}  // namespace metrics
