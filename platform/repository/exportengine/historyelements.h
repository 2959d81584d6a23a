#pragma once

#include "repository/model/keyfilter.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

namespace xml {
class Node;
}

namespace repository {

class ExportContext;

// One revision as the export files write it (the model's HistoryRow is the stored row).
struct ExportedRevision {
    QString number;
    QString label;
    int32_t userKey = 0;
    QDateTime dateTime;
    QString reason;  // whole, the overflowing part included
    int32_t flags = 0;
};

// The revisions of requirements, documents or projects (their history table and overflow
// type), per owner in version order, read with one statement.
enum class HistoryOwner { Requirement, Document, Project };
QHash<int32_t, std::vector<ExportedRevision>> loadHistory(ExportContext& context, HistoryOwner owner, const KeyFilter& owners);

// <History><RVer><VNum/><VLbl/><VUGUID/><VDate/><VResn/><RTextFlag/></RVer>...</History>; the
// last RVer is the current version.
void writeHistory(ExportContext& context, xml::Node& parent, const std::vector<ExportedRevision>& rows);

}  // namespace repository
