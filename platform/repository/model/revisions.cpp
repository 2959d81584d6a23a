/*
 * Takes a requirement's revision rows, sorts them newest first and serves them by version text, by
 * position or by enumeration. Sorting happens once in the constructor, and positions rely on that
 * order. Revision objects are made from the rows at each request, so Flags set on one are not seen
 * on the next.
 */
#include "repository/model/revisions.h"

#include "repository/model/modelerrors.h"
#include "repository/model/project.h"
#include "repository/model/requirement.h"
#include "repository/model/revision.h"

#include <algorithm>

namespace repository {

namespace {

// Gives a version a sortable number: the part before the dot times 10000, plus the fraction padded
// on the right to four digits. "1.2" gives 12000, "1.0002" gives 10002 and "2" gives 20000. Digits
// past the fourth are dropped.
int64_t versionUnits(const QString& version) {
    const qsizetype dot = version.indexOf(u'.');
    const int64_t major = (dot < 0 ? version : version.left(dot)).toLongLong();
    const int64_t minor = dot < 0 ? 0 : version.mid(dot + 1).leftJustified(4, u'0').left(4).toLongLong();
    return major * 10000 + minor;
}

}  // namespace

Revisions::Revisions(com::Ptr<Requirement> requirement) : m_project(requirement->project()), m_rows(requirement->revisionRows()) {
    // Rows whose versions give equal numbers keep the order in which the requirement supplied
    // them.
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const RevisionRow& a, const RevisionRow& b) {
        return versionUnits(a.versionNumber) > versionUnits(b.versionNumber);
    });
}

com::Ptr<Revision> Revisions::item(const com::Variant& value, int32_t kind) {
    if (kind == 1) {
        const QString version = value.toString();
        // The text must match exactly: "1.2" does not find "1.2000", though both sort alike.
        for (const RevisionRow& row : m_rows)
            if (row.versionNumber == version)
                return com::makeObject<Revision>(m_project, row);
        return {};
    }
    if (kind == 2) {
        const int32_t position = value.toLong();
        return position >= 1 && position <= count() ? com::makeObject<Revision>(m_project, m_rows[size_t(position - 1)])
                                                    : com::Ptr<Revision>();
    }
    raiseBadLookupKind("Revisions", "Item", kind);
}

std::vector<com::Variant> Revisions::entries() const {
    std::vector<com::Variant> entries;
    for (const RevisionRow& row : m_rows)
        entries.emplace_back(com::makeObject<Revision>(m_project, row));
    return entries;
}

com::SafeArray Revisions::newEnum() { return enumerationArray(entries()); }

const com::DispatchTable& Revisions::dispatchTable() {
    static const auto table = modelTable<Revisions>()
        .get("Item", &Revisions::item, com::kDispIdValue)
        .get("Count", &Revisions::count)
        .method("NewEnum", &Revisions::enumerator)
        .method("_NewEnum", &Revisions::newEnum, com::kDispIdNewEnum);
    return table;
}

}  // namespace repository
