#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

namespace repository::sample {

struct SampleProject;

// The SQL texts callers send for database kind 7, piece by piece as they build them, with the
// table-name marker in place and filled with keys of the sample project. Tests run every one
// of them on both engines.
struct CallerStatement {
    QString caller;               // where the text comes from, e.g. "view builders: requirements"
    QString sql;
    QVariantList parameters;      // for texts with "?" markers
    QString keyListPlaceholder;   // "~@@~" or "{[@]}" for key-list texts, else empty
    bool expectRows = true;       // the sample project gives at least one row
};

std::vector<CallerStatement> callerStatements(const SampleProject& project, const QString& partnerGuid);

}  // namespace repository::sample
