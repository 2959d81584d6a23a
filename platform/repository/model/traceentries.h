#pragma once

#include "repository/model/requirementrecord.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace repository {

class Project;

// The revision entries of trace changes, kept while the project's LogRelationshipRevisions is
// True: a trace created or removed queues "Created trace relationship to <tag>." on its source
// and "... from <tag>." on its destination ("Deleted ..." for a removal), each ended by CR LF,
// for the ends in this project. The next Save of a requirement writes its entries into the
// revision it makes; entries no Save took are written as revisions of their own when the
// project closes.
class TraceEntries {
public:
    using Entries = std::vector<std::pair<int32_t, QString>>;  // requirement key, entry

    // Queues the entries of a created or removed trace row of `project`.
    static void created(Project& project, const RelationshipRow& row);
    static void deleted(Project& project, const RelationshipRow& row);
    // The entries of a removal, read before the removal (the ends' tags) and queued after it.
    static Entries deletedEntries(Project& project, const RelationshipRow& row);
    void add(const Entries& entries);

    QString take(int32_t requirementKey);
    void putBack(int32_t requirementKey, const QString& entries);
    void discard(int32_t requirementKey) { m_entries.erase(requirementKey); }
    bool holds(int32_t requirementKey) const { return m_entries.count(requirementKey) != 0; }
    // Writes what is queued, one revision per requirement (deleted ones are passed over).
    void flush(Project& project);

private:
    static Entries entriesOf(Project& project, const RelationshipRow& row, const QString& verb);

    std::map<int32_t, QString> m_entries;
};

}  // namespace repository
