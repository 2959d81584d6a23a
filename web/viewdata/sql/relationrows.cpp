/*
 * Reads relationship rows for lists of requirements and caches them per requirement. A load
 * collects the requirements not cached yet, binds their keys to a command that is prepared once,
 * and hands the returned rows to the requirements they belong to. rowsOf loads on demand, while
 * hasTraces looks at the cache alone. The build's directions must stay the same between loads,
 * because the prepared command is reused.
 */
#include "sql/relationrows.h"

#include "builder/viewbuilderdata.h"
#include "service/ipos.h"
#include "sql/relationshipquery.h"

#include "vlipos/vlipos.h"

#include <QSet>

#include <array>
#include <vector>

namespace vlipos {

namespace {
constexpr int32_t kAdVarWChar = 202;
constexpr int32_t kTraceRelation = 0;

// The recordset's fields in the order of RelationRow; their values follow the current row.
std::array<Outside, 6> fieldsOf(const Outside& recordset) {
    const Outside fields = recordset.object("Fields");
    std::array<Outside, 6> found;
    size_t i = 0;
    for (const char* name : {"FID", "PFID", "TID", "PTID", "TYP", "STAT"})
        found[i++] = fields.object("Item", QString::fromLatin1(name));
    return found;
}
}  // namespace

void RelationRows::load(const std::vector<RequirementId>& requirements) {
    try {
        read(requirements);
    } catch (...) {
        reportCaught(m_data.getIPOS(), QStringLiteral("VlIPOS.modIPOS.getReqRelRS"));
    }
}

void RelationRows::read(const std::vector<RequirementId>& requirements) {
    QSet<quint64> wanted;
    QSet<int32_t> seenKeys;
    std::vector<int32_t> keys;
    for (const RequirementId& r : requirements) {
        const quint64 id = idOf(r);
        if (m_rows.contains(id) || wanted.contains(id))
            continue;
        wanted.insert(id);
        // Keys are collected apart from ids, since the list parameter carries no project key:
        // requirements 7/0 and 7/3 are two wanted ids but bind key 7 once.
        if (seenKeys.contains(r.key))
            continue;
        seenKeys.insert(r.key);
        keys.push_back(r.key);
    }
    if (wanted.isEmpty())
        return;
    const int32_t directions = m_data.getReqRelDirections();
    // Just the clause flags of this statement are used, and they depend on the directions alone,
    // so the engine name may be empty.
    const RelationshipStatement statement = relationshipListStatement(directions, QString());
    if (!m_command) {
        const Outside& dataServices = m_data.getBaseProjectDataServices();
        m_engineName = dataServices.get("DatabaseEngineName").toString();
        const RelationshipStatement forEngine = relationshipListStatement(directions, m_engineName);
        // A list clause has one parameter, not the two that RelationshipStatement::parameterCount
        // counts.
        m_parameterCount = (forEngine.fromClause ? 1 : 0) + (forEngine.toClause ? 1 : 0);
        m_command = prepareAdoCommand(dataServices, forEngine.text, kAdVarWChar, m_parameterCount);
    }
    const QString list = keyListParameter(keys, m_engineName);
    const Outside parameters = m_command.object("Parameters");
    for (int i = 0; i < m_parameterCount; ++i)
        parameters.object("Item", int32_t(i)).let("Value", list);
    m_fromClause = statement.fromClause;
    m_toClause = statement.toClause;
    // Entries go in before the rows are read, so a requirement without relationships still counts
    // as loaded and is not queried again.
    for (const quint64 id : wanted)
        m_rows.insert(id, {});
    const Outside recordset = openReadOnly(m_command);
    ++m_statements;
    const std::array<Outside, 6> fields = fieldsOf(recordset);
    const auto value = [&](size_t i) { return fields[i].get(u"Value").toLong(); };
    while (!recordset.get(u"EOF").toBool()) {
        const RelationRow row{value(0), value(1), value(2), value(3), value(4), value(5)};
        const quint64 from = idOf({row.fid, row.pfid});
        const quint64 to = idOf({row.tid, row.ptid});
        // The statement matches on the key alone, so rows of the same key in another project can
        // come back too; the id test drops them.
        if (statement.fromClause && wanted.contains(from))
            m_rows[from].push_back(row);
        // A row with both ends at one requirement, such as 7/0 to 7/0, would pass both tests but
        // must be stored once.
        if (statement.toClause && wanted.contains(to) && !(statement.fromClause && to == from))
            m_rows[to].push_back(row);
        recordset.call(u"MoveNext");
    }
}

std::optional<bool> RelationRows::hasTraces(const RequirementId& requirement, int32_t direction) const {
    const bool forward = direction == eReqRelDir_TraceTo;
    const auto found = m_rows.constFind(idOf(requirement));
    if (found == m_rows.cend() || !(forward ? m_fromClause : m_toClause))
        return std::nullopt;
    for (const RelationRow& row : *found) {
        // Cached rows may cover both directions, so the requirement's own end is compared. For
        // 7/0, a trace row from 9/0 to 7/0 counts for eReqRelDir_TraceFrom but not for
        // eReqRelDir_TraceTo.
        const bool end = forward ? row.fid == requirement.key && row.pfid == requirement.projectKey
                                 : row.tid == requirement.key && row.ptid == requirement.projectKey;
        if (row.typ == kTraceRelation && end)
            return true;
    }
    return false;
}

// The reference points into m_rows; use it before the next load, whose inserts may move the
// entries.
const std::vector<RelationRow>& RelationRows::rowsOf(const RequirementId& requirement) {
    if (!isLoaded(requirement))
        load({requirement});
    return m_rows[idOf(requirement)];
}

}  // namespace vlipos
