/*
 * Marks requirements as deleted and clears their relationships, package elements and resources in
 * one transaction, then tells the project about the write. The child option decides whether the
 * descendants are removed too, the children are first moved to the top level, or they are left as
 * they are.
 */
#include "repository/model/docrequirementremover.h"

#include "repository/database/database.h"
#include "repository/model/hierarchy.h"
#include "repository/model/project.h"
#include "repository/model/rowvalues.h"

namespace repository {

std::vector<int32_t> DocRequirementRemover::childrenOf(int32_t key) const {
    const ResultSet rows = m_project.database().run(QStringLiteral(
        "SELECT TOID FROM VLTORELATIONSHIPS WHERE REQUIREMENTID = ? AND TYPE = 1 AND EXTERNALPROJECTID = 0 "
        "AND EXTERNALPROJECTTOID = 0 ORDER BY TOID"), {key});
    std::vector<int32_t> children;
    for (qsizetype i = 0; i < rows.rowCount(); ++i)
        children.push_back(toInt32(rows.at(i, 0)));
    return children;
}

void DocRequirementRemover::removeOne(int32_t key) {
    Database& db = m_project.database();
    db.run(QStringLiteral("UPDATE VLREQUIREMENTS SET DELETED = 1 WHERE ID = ?"), {key});
    db.run(QStringLiteral("DELETE FROM VLTORELATIONSHIPS WHERE (REQUIREMENTID = ? AND EXTERNALPROJECTID = 0) "
                          "OR (TOID = ? AND EXTERNALPROJECTTOID = 0)"), {key, key});
    db.run(QStringLiteral("DELETE FROM VLPACKAGEELEMENTS WHERE REQUIREMENTID = ?"), {key});
    db.run(QStringLiteral("DELETE FROM VLRESOURCES WHERE REQUIREMENTID = ?"), {key});
}

void DocRequirementRemover::remove(int32_t key, int32_t childOption) {
    // Taken before the first write, so the project is later told the generation that held before
    // this removal.
    const uint64_t generation = m_project.writeGeneration();
    std::vector<int32_t> removed;
    Transaction transaction(m_project.database());
    if (childOption == kDeleteDescendants) {
        std::vector<int32_t> pending{key};
        while (!pending.empty()) {
            const int32_t next = pending.back();
            pending.pop_back();
            // The children have to be read before removeOne deletes the relationships that lead to
            // them. If 1 has children 2 and 3, the order of removal is 1, 3, 2.
            for (int32_t child : childrenOf(next))
                pending.push_back(child);
            removeOne(next);
            removed.push_back(next);
        }
    } else {
        // Also has to precede removeOne. childrenOf returns a finished list, so moving a child
        // does not disturb the loop.
        if (childOption == kChildrenToTopLevel)
            for (int32_t child : childrenOf(key))
                Hierarchy(m_project).assignParent(child, 0);
        removeOne(key);
        // Children moved to the top level changed rows of their own.
        if (childOption != kChildrenToTopLevel)
            removed.push_back(key);
    }
    transaction.commit();
    m_project.noteWrite();
    if (!removed.empty())
        m_project.noteRequirementsRemoved(removed, generation);
}

}  // namespace repository
