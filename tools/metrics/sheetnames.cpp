#include "sheetnames.h"

namespace metrics {

namespace {
const QString kForbidden = QStringLiteral("[]:*?/\\");
constexpr QChar kReplacement = u'_';

QString cleaned(const QString& wanted) {
    QString name = wanted;
    for (QChar& c : name)
        if (kForbidden.contains(c))
            c = kReplacement;
    return name.left(SheetNames::kMaxLength);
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
