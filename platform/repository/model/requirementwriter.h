#pragma once

#include "repository/model/requirementrecord.h"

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
    std::map<int32_t, StoredValue> values;
    bool markTracesSuspect = false;
    std::optional<QString> richText;  // a new rich text, empty ones included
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

    // Returns the key; raises 0x8004047A when the stored version differs from the expected
    // one and 0x8004004B when the requirement no longer exists.
    int32_t store(const RequirementChanges& changes);
    // What store writes for each move (the position, the next version, an empty reason, a
    // revision), for all of them with a constant number of statements; the same refusals.
    void storeMoves(std::span<const RequirementMove> moves);

private:
    int32_t insertRow(const RequirementChanges& changes, const QString& version);
    // False when the row no longer holds `readVersion`.
    bool updateRow(const RequirementChanges& changes, const QString& version, const QString& readVersion);
    void writeText(int32_t key, const QString& text);
    void writeValue(int32_t key, int32_t attrKey, const StoredValue& value);
    void writeRichText(int32_t key, const QString& text);
    void writeRevision(int32_t key, const RequirementChanges& changes, const QString& version);

    Project& m_project;
};

}  // namespace repository
