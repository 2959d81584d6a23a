#pragma once

#include "repository/model/requirementrecord.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <span>

namespace repository {

class Project;

// What one Requirement::Save stores.
struct RequirementChanges {
    int32_t key = 0;  // 0 = a new requirement
    int32_t typeKey = 0;
    int32_t packageKey = 0;  // new requirements: the package (0 = root)
    QString name;
    QString text;
    bool textChanged = false;
    QString versionLabel;
    QString versionReason;  // the change description of the row
    QString revisionReason;  // the revision's text (description and "REQTEXT: " part)
    int32_t flags = 0;
    int32_t docKey = 0;  // document-based requirements: the document, bookmark and position
    QString bookmark;
    int32_t docPosition = 0;
    QString expectedVersion;  // existing requirements: the version read (stale check)
    // Existing requirements: the row as read; the columns it already holds are not written.
    const RequirementRow* storedRow = nullptr;
    std::map<int32_t, StoredValue> values;
    // Existing requirements: every value stored, as read since the project's last write; a value
    // equal to its stored one is not written, and only the rows that differ are. Null when not
    // known: each value then replaces whatever rows it has.
    const RecordValues* storedValues = nullptr;
    bool markTracesSuspect = false;
    std::optional<QString> richText;  // a new rich text, empty ones included
};

// What store wrote into the requirement's row beside the changes themselves.
struct StoredRevision {
    int32_t key = 0;
    QString versionNumber;
    QDateTime versionDateTime;
    QString versionReason;  // as the row holds it: cut to the project's limit
};

// A requirement whose only change is its document position.
struct RequirementMove {
    int32_t key = 0;
    int32_t docPosition = 0;
    QString expectedVersion;
    QString versionLabel;
    int32_t flags = 0;
};

// The statements of Requirement::Save, in one transaction: the row (text beyond the project's
// limit in VLOVERFLOWTEXT), the project and package links of a new requirement, the changed
// attribute values, a new rich text (the VLRESOURCES row of type "RichText"), and one
// VLREQUIREMENTHISTORY row.
class RequirementWriter {
public:
    explicit RequirementWriter(Project& project) : m_project(project) {}

    // Raises 0x8004047A when the stored version differs from the expected one and 0x8004004B
    // when the requirement no longer exists; the row is not read before it is written.
    StoredRevision store(const RequirementChanges& changes);
    // The record of an existing requirement after `store`, as reading it again would give it:
    // `read` with the changes and the revision; the groups that were current at `generation`
    // (the project's write generation before the save) stay current, the others are read again.
    RecordPtr savedRecord(const RequirementRecord& read, const RequirementChanges& changes, const StoredRevision& stored,
                          uint64_t generation) const;
    // What store writes for each move (the position, the next version, an empty reason, a
    // revision), for all of them with a constant number of statements; the same refusals.
    void storeMoves(std::span<const RequirementMove> moves);

private:
    int32_t insertRow(const RequirementChanges& changes, const StoredRevision& stored);
    // False when the row no longer holds the expected version (or was deleted).
    bool updateRow(const RequirementChanges& changes, const StoredRevision& stored);
    [[noreturn]] void refuseUpdate(const RequirementChanges& changes);
    void writeOverflowText(int32_t key, const QString& text, bool isNew);
    void writeValues(int32_t key, const RequirementChanges& changes);
    // `old`: the stored value when known (null: none); `known` false: the rows are unknown.
    void writeValue(int32_t key, int32_t attrKey, const StoredValue& value, const StoredValue* old, bool known, bool isNew);
    void writeRichText(int32_t key, const QString& text);
    void writeRevision(int32_t key, const RequirementChanges& changes, const StoredRevision& stored);

    Project& m_project;
};

}  // namespace repository
