#pragma once

#include <QSet>
#include <QString>

namespace metrics {

// The names of a workbook's sheets as the output gives them: each a valid sheet name (1 to 31
// characters as the file keeps them, where a literal "_x" takes eight; none of the characters a
// sheet name may not hold, no apostrophe first or last, each replaced by "_") and distinct
// without regard to case from every name given before; a taken name gets " (2)", " (3)", ...
// within the 31.
class SheetNames {
public:
    static constexpr qsizetype kMaxLength = 31;

    // Names already in the workbook.
    explicit SheetNames(const QStringList& taken = {});

    // A name made from `wanted` (`fallback` when nothing of it is left), taken from now on.
    QString take(const QString& wanted, const QString& fallback);

private:
    bool isTaken(const QString& name) const;

    QSet<QString> m_taken;  // folded to lower case
};

}  // namespace metrics
