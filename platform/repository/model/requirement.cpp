/*
 * Holds one requirement as a stored record (m_record) under a layer of unsaved edits (m_pending).
 * Getters of editable fields prefer the edit, setters check and then fill the layer, and a save
 * turns both into one RequirementChanges for the writer, after which the layer is emptied. Values,
 * relationships and revisions are read when first needed, often for several records at once, and
 * read again when the project's write generation has moved on. Deleting a stored requirement and
 * assigning a parent do not wait for a save: they go to the database at once. The table at the end
 * offers the members by name to dispatch callers.
 */
#include "repository/model/requirement.h"

#include "com/activation.h"
#include "repository/database/database.h"
#include "repository/database/schema.h"
#include "repository/generalservices/texthash.h"
#include "repository/model/attrvalue.h"
#include "repository/model/attrvalues.h"
#include "repository/model/classids.h"
#include "repository/model/docrequirementremover.h"
#include "repository/model/discussions.h"
#include "repository/model/document.h"
#include "repository/model/hierarchy.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/relationship.h"
#include "repository/model/relationships.h"
#include "repository/model/reqtype.h"
#include "repository/model/requirementbatch.h"
#include "repository/model/requirementstore.h"
#include "repository/model/requirementwriter.h"
#include "repository/model/revisions.h"
#include "repository/model/rowvalues.h"
#include "repository/model/traceentries.h"
#include "repository/model/typecatalog.h"
#include "repository/model/user.h"
#include "repository/model/valuetext.h"
#include "repository/model/versionnumber.h"

#include <algorithm>
#include <iterator>

namespace repository {

namespace {
constexpr const char* kClass = "Requirement";
}

// The record is shared, not copied: a group of data loaded into it or reset in it changes for each
// holder of the same pointer, while edits stay in this object's m_pending.
Requirement::Requirement(com::Ptr<Project> project, RecordPtr record)
    : m_project(std::move(project)), m_record(std::move(record)) {}

Requirement::Requirement(com::Ptr<Project> project, const NewValues& values)
    : m_project(std::move(project)), m_record(std::make_shared<RequirementRecord>()) {
    m_record->row.typeKey = values.typeKey;
    m_record->row.name = values.name;
    m_record->row.text = values.text;
    m_record->row.versionLabel = values.versionLabel;
    m_record->row.versionReason = values.versionReason;
    m_record->row.flags = values.flags;
    // Both groups must exist even though they are empty: for a new requirement ensureValue()
    // returns without loading, and value() then dereferences values directly.
    m_record->values.emplace();
    m_record->relationships.emplace();
    m_newPackageKey = values.packageKey;
    // Initial values go into the pending edits rather than the record, so the first save sends
    // them like values set by a caller. An attribute whose initial value has neither text nor list
    // items gets no entry.
    for (const AttrDef* attr : m_project->catalog()->attrsOf(values.typeKey)) {
        StoredValue initial = valuetext::initial(*attr);
        if (!initial.text.isEmpty() || !initial.listItems.empty())
            m_pending.values[attr->key] = std::move(initial);
    }
}

Requirement::~Requirement() = default;

// m_deleted is set by the delete methods, and also when a refresh or a delete finds that the
// stored row is gone. Members that call this fail from then on, while plain getters still answer
// from the last record.
void Requirement::requireNotDeleted(const char* member) const {
    if (m_deleted)
        raiseModelError(modelerr::ObjectDeleted, kClass, member, QStringLiteral("The requirement was deleted."));
}

// An edit to an empty name counts as an edit: the optional is set, so the empty string is returned
// and not the stored name.
QString Requirement::name() const {
    return m_pending.name.value_or(m_record->row.name);
}

// Only the pending edit changes here. Whether another requirement already uses the name is not
// tested until storeChanges().
void Requirement::setName(const QString& value) {
    requireNotDeleted("Name");
    m_project->requireWritable(kClass, "Name");
    if (!isPermittedFor(3, rightitem::NameTypePackage))
        raiseModelError(modelerr::WriteRefused, kClass, "Name", QStringLiteral("You may not rename this requirement."));
    m_pending.name = value;
}

QString Requirement::text() const {
    return m_pending.text.value_or(m_record->row.text);
}

// Hashes the text as edited, so the result can change before anything is saved.
int32_t Requirement::textHash() const {
    return hashText(text());
}

void Requirement::setText(const QString& value) {
    requireNotDeleted("Text");
    m_project->requireWritable(kClass, "Text");
    // A requirement held in a document needs docTextEditEnabled() on the project as well as access
    // 3 on its text right; one outside a document needs the right alone. The right item itself
    // also differs, see textRightItem().
    const bool allowed = (!isDocBased() || m_project->docTextEditEnabled()) && isPermittedFor(3, textRightItem());
    if (!allowed)
        raiseModelError(modelerr::WriteRefused, kClass, "Text", QStringLiteral("You may not change the text of this requirement."));
    m_pending.text = value;
}

int32_t Requirement::textRightItem() const {
    return isDocBased() ? rightitem::DocumentText : rightitem::Text;
}

// Fills the same pending text as setText(), so the later of the two calls wins, but it does not
// depend on docTextEditEnabled().
void Requirement::setTextWithNonText(const QString& value) {
    m_project->requireWritable(kClass, "TextWithNonText");
    if (!isPermittedFor(3, textRightItem()))
        raiseModelError(modelerr::WriteRefused, kClass, "TextWithNonText",
                        QStringLiteral("You may not change the text of this requirement."));
    m_pending.text = value;
}

// Works only until the first save; on a stored requirement the call does nothing. The place is
// written into the row itself and so is not a pending edit.
void Requirement::placeInDocument(int32_t docKey, const QString& bookmark, int32_t position) {
    if (!isNew())
        return;
    m_record->row.docKey = docKey;
    m_record->row.bookmark = bookmark;
    m_record->row.docPosition = position;
}

void Requirement::setDocPosition(int32_t value) {
    m_project->requireWritable(kClass, "DocPosition");
    if (!isPermitted(3))
        raiseModelError(modelerr::WriteRefused, kClass, "DocPosition", QStringLiteral("You may not change this requirement."));
    m_pending.docPosition = value;
}

// Takes effect at once, without a save. A new requirement has no stored row and is just marked
// deleted; a stored one needs right::All on the text item, and childOption is handed to the
// remover for the children.
void Requirement::deleteDocBasedRequirement(int32_t childOption, std::optional<com::Variant>, std::optional<int32_t>) {
    requireNotDeleted("DeleteDocBasedRequirement");
    m_project->requireWritable(kClass, "DeleteDocBasedRequirement");
    if (!isDocBased())
        raiseModelError(modelerr::WriteRefused, kClass, "DeleteDocBasedRequirement",
                        QStringLiteral("The requirement is not held in a document."));
    if (!isNew()) {
        if (!isPermittedFor(right::All, rightitem::Text))
            raiseModelError(modelerr::WriteRefused, kClass, "DeleteDocBasedRequirement",
                            QStringLiteral("You may not delete this requirement."));
        DocRequirementRemover(*m_project).remove(key(), childOption);
    }
    // Reached only when the remover did not throw, so after a failed delete the object keeps its
    // edits and can still be used.
    m_pending = Pending();
    m_deleted = true;
}

// Deletes at once and leaves trace entries about the lost traces. The order is: confirm that the
// row still exists, build the entries from freshly read relationships, remove the row, and only
// then file the entries.
void Requirement::remove() {
    requireNotDeleted("Delete");
    // Nothing is stored yet, so neither a writable project nor a right is needed to drop a new
    // requirement.
    if (isNew()) {
        m_pending = Pending();
        m_deleted = true;
        return;
    }
    m_project->requireWritable(kClass, "Delete");
    if (!isPermittedFor(right::All, rightitem::Text))
        raiseModelError(modelerr::WriteRefused, kClass, "Delete", QStringLiteral("You may not delete this requirement."));
    Database& db = m_project->database();
    // The row may have been deleted elsewhere since this object read it. COALESCE makes a NULL in
    // DELETED count as not deleted. The flag is set before raising, so later calls are refused
    // without asking the database again.
    if (!db.scalar(QStringLiteral("SELECT ID FROM VLREQUIREMENTS WHERE ID = ? AND COALESCE(DELETED, 0) = 0"), {key()}).isValid()) {
        m_deleted = true;
        raiseModelError(modelerr::ObjectDeleted, kClass, "Delete", QStringLiteral("The requirement was deleted."));
    }
    // Drops the held relationships so that the loops below read the current ones. They must run
    // before the remover, while the requirement and its traces are still there to describe.
    m_record->relationships.reset();
    TraceEntries::Entries entries;
    // First the traces that start at this requirement, then those that end at it; a trace in
    // either direction gives entries.
    for (const RelationshipRow& row : relationships(kTraceRelationship, true))
        for (auto& entry : TraceEntries::deletedEntries(*m_project, row))
            entries.push_back(std::move(entry));
    for (const RelationshipRow& row : relationships(kTraceRelationship, false))
        for (auto& entry : TraceEntries::deletedEntries(*m_project, row))
            entries.push_back(std::move(entry));
    DocRequirementRemover(*m_project).remove(key(), DocRequirementRemover::kChildrenToTopLevel);
    // Filed only after the removal went through, so a delete that throws leaves no entries about
    // traces that still exist.
    m_project->traceEntries().add(entries);
    // Comes after add() so that it also covers entries just filed under this key: a deleted
    // requirement has no later save that would take() them.
    m_project->traceEntries().discard(key());
    m_pending = Pending();
    m_customEdits.clear();
    m_deleted = true;
}

// With project prefix "P", type prefix "UC" and tag "UC12.3.1", formats 1 and 256 give
// "P:UC12.3.1", 3 gives "UC", 4 gives "12.3.1", 6 gives "UC12" and 7 gives "2". Format 8 joins the
// type prefix and the long tag number. No format, 2 or an unlisted number gives the plain tag.
QString Requirement::tag(std::optional<int32_t> format) const {
    const QString& tag = m_record->row.tag;
    const ReqTypeDef* type = m_project->catalog()->reqType(reqTypeKey());
    // A type that the catalog does not know gives an empty prefix. Format 4 then returns the whole
    // tag, as each string starts with the empty one.
    const QString typePrefix = type ? type->prefix : QString();
    switch (format.value_or(2)) {
    case 1:
    case 256:
        // The colon appears only when both parts exist: without a project prefix the plain tag is
        // returned, and an empty tag stays empty.
        return m_project->prefix().isEmpty() || tag.isEmpty() ? tag : m_project->prefix() + u':' + tag;
    case 3:
        return typePrefix;
    case 4:
        return tag.startsWith(typePrefix) ? tag.mid(typePrefix.size()) : tag;
    case 6:
        return tag.section(u'.', 0, 0);
    case 7:
        return QString::number(tag.isEmpty() ? 0 : tag.count(u'.'));
    case 8:
        return typePrefix + m_record->row.longTagNumber;
    default:
        return tag;
    }
}

// Counts from 1, so it is one more than tag format 7: "UC12" is level 1 and "UC12.3.1" is level 3.
// A requirement without a tag is at level 1.
int32_t Requirement::level() const {
    return m_record->row.tag.isEmpty() ? 1 : int32_t(m_record->row.tag.count(u'.')) + 1;
}

com::Ptr<ReqType> Requirement::reqType() const {
    return m_project->reqType(reqTypeKey(), 1);
}

// New takes precedence over Modified: edits on a requirement that was never saved still report
// New.
QString Requirement::dbState() const {
    if (isNew())
        return QStringLiteral("New");
    return m_pending.any() ? QStringLiteral("Modified") : QStringLiteral("InSync");
}

// A new requirement counts as modified even when nothing was set, since it is not stored yet.
bool Requirement::isModified() const {
    return isNew() || m_pending.any();
}

QString Requirement::nextVersionNumber() const {
    return isNew() ? firstVersionNumber() : followingVersionNumber(m_record->row.versionNumber);
}

QString Requirement::versionDateTime() const {
    return localeDateTimeText(m_record->row.versionDateTime);
}

com::Ptr<User> Requirement::versionUser() const {
    return m_project->user(m_record->row.versionUserKey, 1);
}

QString Requirement::versionLabel() const {
    return m_pending.versionLabel.value_or(m_record->row.versionLabel);
}

void Requirement::setVersionLabel(const QString& value) {
    m_project->requireWritable(kClass, "VersionLabel");
    m_pending.versionLabel = value;
}

// Without a pending reason this shows the stored version's reason. A save of a stored requirement
// does not reuse that text: storeChanges() takes the pending reason or else describes the changes
// itself.
QString Requirement::versionReason() const {
    return m_pending.versionReason.value_or(m_record->row.versionReason);
}

void Requirement::setVersionReason(const QString& value) {
    m_project->requireWritable(kClass, "VersionReason");
    m_pending.versionReason = value;
}

int32_t Requirement::tableFlag() const {
    return m_pending.flags.value_or(m_record->row.flags);
}

void Requirement::setTableFlag(int32_t value) {
    m_project->requireWritable(kClass, "TableFlag");
    if (!isPermitted(3))
        raiseModelError(modelerr::WriteRefused, kClass, "TableFlag", QStringLiteral("You may not change this requirement."));
    m_pending.flags = value;
}

com::Ptr<Document> Requirement::document() const {
    return isDocBased() ? m_project->document(docKey(), 1) : com::Ptr<Document>();
}

// A new requirement answers from the key it was created with. For a stored one the package is read
// on first need, together with the other records that recordsNeedingPackage() picks, and is then
// kept without regard to the write generation until the record is replaced. The dereference relies
// on the load having filled this record.
int32_t Requirement::packageKey() const {
    if (isNew())
        return m_newPackageKey;
    if (!m_record->row.packageKey)
        RequirementStore(*m_project).loadPackages(recordsNeedingPackage(m_record));
    return *m_record->row.packageKey;
}

// A package key of 0 or less means no package and gives a null pointer; elementPackage() follows
// the same rule.
com::Ptr<Package> Requirement::package() const {
    return packageKey() > 0 ? m_project->getPackage(packageKey()) : com::Ptr<Package>();
}

com::Ptr<ElementPackage> Requirement::elementPackage() const {
    return packageKey() > 0 ? m_project->elementPackage(packageKey()) : com::Ptr<ElementPackage>();
}

// The rights on the type, or on one item of it when item is not 0, are combined with those on the
// package by a bitwise AND, so both must grant a bit. Type rights 3 with package rights 1 leave 1.
// The call may read the package from the database.
int32_t Requirement::changeRights(int32_t item) const {
    const Rights& rights = m_project->rights();
    const int32_t type = item ? rights.reqTypeItem(reqTypeKey(), item) : rights.reqType(reqTypeKey());
    return type & rights.packageRequirements(packageKey());
}

bool Requirement::isPermitted(int32_t access) const {
    return right::grants(changeRights(0), access);
}

bool Requirement::isPermittedFor(int32_t access, int32_t item) const {
    return right::grants(changeRights(item), access);
}

// The attribute's rights are masked with the rights on the type and package, so an attribute can
// narrow what the requirement allows but never widen it.
bool Requirement::isValuePermitted(int32_t attrKey, int32_t access) const {
    const int32_t typeRights = changeRights(0);
    return right::grants(m_project->rights().attr(attrKey, typeRights) & typeRights, access);
}

// Returns null for an attribute that the catalog may know but that is not among those of this
// requirement's type. Callers must test for that. The result points at the catalog's own
// definition and is not a copy.
const AttrDef* Requirement::attrDef(int32_t attrKey) const {
    const std::shared_ptr<const TypeCatalog> catalog = m_project->catalog();
    const ReqTypeDef* type = catalog->reqType(reqTypeKey());
    if (!type || std::find(type->attrKeys.begin(), type->attrKeys.end(), attrKey) == type->attrKeys.end())
        return nullptr;
    return catalog->attr(attrKey);
}

// A missing scope or 0 discards every edit and reads the record again. Otherwise the weight bits
// choose which edits are dropped and whether a new read is needed. A new requirement has nothing
// to go back to and is left alone.
void Requirement::refresh(std::optional<int32_t> scope) {
    if (isNew())
        return;
    const int32_t s = scope.value_or(0);
    if (s == 0 || (s & weight::Values))
        notifyCustomEdits(2);
    if (s == 0) {
        m_pending = Pending();
    } else {
        // Only edits in the named groups go. A pending version label, version reason, flag or
        // document position survives any refresh with a scope.
        if (s & weight::Core) {
            m_pending.name.reset();
            m_pending.text.reset();
            m_pending.richText.reset();
        }
        if (s & weight::Values)
            m_pending.values.clear();
        // The revisions are only dropped here; revisionRows() reads them again when they are next
        // asked for.
        if (s & weight::Revisions)
            m_record->revisions.reset();
    }
    if (s == 0 || (s & (weight::Core | weight::VersionData | weight::Values | weight::Traces | weight::Hierarchy))) {
        RecordPtr fresh = RequirementStore(*m_project).loadOne(key());
        // The row is gone. The old record stays in place, so getters keep working while members
        // guarded by requireNotDeleted() start to fail.
        if (!fresh) {
            m_deleted = true;
            return;
        }
        // A value group outside the scope moves over to the fresh record. valueAttrs must go with
        // it: when it is not empty, the values were only partly read, and ensureValues() has to
        // know that.
        if (s != 0 && !(s & weight::Values) && m_record->values) {
            fresh->values = m_record->values;
            fresh->valueAttrs = m_record->valueAttrs;
        }
        if (s != 0 && !(s & (weight::Traces | weight::Hierarchy)) && m_record->relationships)
            fresh->relationships = m_record->relationships;
        m_record = std::move(fresh);
    }
}

// A new requirement needs only the Create right on its type. A stored one needs access 3 for any
// save, even if only the version label changed, and further rights for a pending name, text or
// value. Setters may have tested some of these, but rights can differ by the time of the save.
void Requirement::checkSaveRights() const {
    if (isNew()) {
        if (!right::grants(m_project->rights().reqType(reqTypeKey()), right::Create))
            raiseModelError(modelerr::CannotCreate, kClass, "Save",
                            QStringLiteral("You may not create requirements of this type."));
        return;
    }
    const auto refuse = [](const QString& why) { raiseModelError(modelerr::WriteRefused, kClass, "Save", why); };
    if (!isPermitted(3))
        refuse(QStringLiteral("You may not change this requirement."));
    if (m_pending.name && !isPermittedFor(3, rightitem::NameTypePackage))
        refuse(QStringLiteral("You may not rename this requirement."));
    if ((m_pending.text || m_pending.richText) && !isPermittedFor(3, textRightItem()))
        refuse(QStringLiteral("You may not change the text of this requirement."));
    for (const auto& entry : m_pending.values)
        if (!isValuePermitted(entry.first, 3))
            refuse(QStringLiteral("You may not change the attribute values of this requirement."));
}

// The notification is sent only when storeChanges() returns, so a save that throws sends none.
// Code that calls storeChanges() directly has to notify for itself.
void Requirement::save() {
    storeChanges();
    notifyCustomEdits(1);
}

// Runs the checks first, then gathers the effective fields, builds the change description, writes,
// and finally swaps in the new record. A throw before the end leaves m_record and the pending
// edits as they were, so the caller can try again.
void Requirement::storeChanges() {
    // Emptied first and filled again only after a successful store, so a failed save never shows
    // the entries of an earlier one.
    m_savedTraceEntries.clear();
    requireNotDeleted("Save");
    m_project->requireWritable(kClass, "Save");
    if (const auto& refusal = m_project->faults().saveRefusal())
        raiseModelError(refusal->number, kClass, "Save",
                        refusal->description.isEmpty() ? QStringLiteral("The requirement cannot be saved.") : refusal->description);
    checkSaveRights();

    RequirementChanges changes;
    changes.key = key();
    changes.typeKey = reqTypeKey();
    changes.packageKey = m_newPackageKey;
    changes.name = name();
    changes.text = text();
    // Setting the text to what is already stored is no text change here, although it leaves a
    // pending edit and dbState() says Modified.
    changes.textChanged = m_pending.text && *m_pending.text != m_record->row.text;
    changes.versionLabel = versionLabel();
    changes.flags = tableFlag();
    changes.docKey = docKey();
    changes.bookmark = bookmark();
    changes.docPosition = docPosition();
    changes.expectedVersion = m_record->row.versionNumber;
    // This pointer, like storedValues further down, reaches into m_record. The record must
    // therefore not be replaced before the writer is done with the changes.
    if (!isNew())
        changes.storedRow = &m_record->row;

    // The size counts UTF-16 units, so a character outside the basic plane counts as two. A text
    // of exactly the longest size is accepted.
    if (changes.text.size() > valuetext::kLongestText)
        raiseModelError(modelerr::TextRuleRefused, kClass, "Save",
                        QStringLiteral("The text is longer than the %1 characters a requirement may hold.").arg(valuetext::kLongestText));
    // Names are compared without regard to case among the undeleted requirements of the same type
    // and project. A blank name is not tested, nor is one that did not change. R.ID <> ? leaves
    // out the requirement itself, so renaming "Login" to "LOGIN" does not clash with its own row.
    if (!changes.name.trimmed().isEmpty() && (isNew() || (m_pending.name && *m_pending.name != m_record->row.name))) {
        // The bounded form finds the name through the index; the whole name decides.
        const QVariant clash = m_project->database().scalar(QStringLiteral(
            "SELECT R.REQUIREMENTPREFIX FROM VLREQUIREMENTS R JOIN VLPROJECTREQUIREMENTS PR ON PR.REQUIREMENTID = R.ID "
            "WHERE R.REQUIREMENTTYPEID = ? AND LOWER(SUBSTR(R.REQUIREMENTNAME, 1, %1)) = LOWER(SUBSTR(?, 1, %1)) "
            "AND LOWER(R.REQUIREMENTNAME) = LOWER(?) AND PR.PROJECTID = ? AND R.ID <> ? "
            "AND COALESCE(R.DELETED, 0) = 0").arg(schema::indexedNameLength),
            {changes.typeKey, changes.name.trimmed(), changes.name.trimmed(), m_project->key(), changes.key});
        if (clash.isValid())
            raiseModelError(modelerr::NameRuleRefused, kClass, "Save",
                            QStringLiteral("The name \"%1\" is already used by %2.").arg(changes.name.trimmed(), clash.toString()));
    }

    // The change description: the caller's, or one entry per change.
    QString entries;
    if (!isNew()) {
        // This requirement's values alone, and only when a changed attribute's is not held: each
        // save starts a new write generation, so loading the whole fetched batch here read every
        // other one's values again on every save.
        if (std::ranges::any_of(m_pending.values, [&](const auto& entry) {
                return !holdsValue(*m_record, entry.first, m_project->writeGeneration());
            }))
            RequirementStore(*m_project).loadValues(std::span<const RecordPtr>(&m_record, 1));
        // Changing an attribute labelled Priority from Low to High gives the line "Priority: Low -
        // High." The loop only builds the description; the pending values themselves are handed
        // over whole further down.
        for (const auto& [attrKey, value] : m_pending.values) {
            const AttrDef* attr = attrDef(attrKey);
            const StoredValue* stored = m_record->values->find(attrKey);
            // An attribute without a stored value is compared as an empty one, so setting it to
            // empty again adds no line.
            const StoredValue old = stored ? *stored : StoredValue();
            if (!attr || valuetext::equal(old, value))
                continue;
            entries += attr->label + QStringLiteral(": ") + valuetext::display(*attr, old) + QStringLiteral(" - ") +
                       valuetext::display(*attr, value) + u'.';
            // One changed attribute of this kind is enough to mark the traces suspect; the mark
            // applies to the whole save and not to that attribute alone.
            if (attr->autoSuspect) {
                entries += QStringLiteral(" (Change caused suspect)");
                changes.markTracesSuspect = true;
            }
            entries += QStringLiteral("\r\n");
        }
        if (m_pending.name && *m_pending.name != m_record->row.name)
            entries += QStringLiteral("Requirement Name Changed.\r\n");
        if (changes.textChanged)
            entries += QStringLiteral("Requirement Text Changed.\r\n");
    }
    // A reason set by the caller replaces the generated lines completely, even when it is empty.
    // The trace entries below are added in both cases.
    changes.versionReason = m_pending.versionReason ? *m_pending.versionReason : entries;
    // take() hands the waiting entries over to this save, which is why the catch block below must
    // put them back if the store fails.
    const QString traceEntries = isNew() ? QString() : m_project->traceEntries().take(key());
    if (!traceEntries.isEmpty()) {
        // A line break is added only where one is missing: the caller's "Fixed" becomes
        // "Fixed\r\n" before the entries, while generated lines already end with one.
        if (!changes.versionReason.isEmpty() && !changes.versionReason.endsWith(QStringLiteral("\r\n")))
            changes.versionReason += QStringLiteral("\r\n");
        changes.versionReason += traceEntries;
    }
    changes.revisionReason = changes.versionReason;
    // The revision's reason also carries the full text when the requirement is new or its text
    // changed, for example "Requirement Text Changed.\r\nREQTEXT: " followed by the new text. The
    // version reason stays without it.
    if (isNew() || changes.textChanged) {
        if (!changes.revisionReason.isEmpty() && !changes.revisionReason.endsWith(QStringLiteral("\r\n")))
            changes.revisionReason += QStringLiteral("\r\n");
        changes.revisionReason += QStringLiteral("REQTEXT: ") + changes.text;
    }
    changes.values = m_pending.values;
    // Read before the store, because each save starts a new generation: this number describes the
    // state that the held values were read in, and it is passed on below as such.
    const uint64_t generation = m_project->writeGeneration();
    // Every changed attribute's stored value is held (read above).
    if (!isNew() && m_record->values && m_record->valuesGeneration == generation)
        changes.storedValues = &*m_record->values;
    changes.richText = m_pending.richText;

    RequirementWriter writer(*m_project);
    StoredRevision stored;
    try {
        stored = writer.store(changes);
    } catch (...) {
        // Without this the entries taken above would be lost with the failed save. The exception
        // itself goes on to the caller unchanged.
        m_project->traceEntries().putBack(key(), traceEntries);
        throw;
    }
    m_savedTraceEntries = traceEntries;
    // A new requirement is read once for what the database gave it (key, tag, GUID, package).
    RecordPtr fresh = isNew() ? RequirementStore(*m_project).loadOne(stored.key)
                              : writer.savedRecord(*m_record, changes, stored, generation);
    if (fresh) {
        // The project must be told before the next line, which moves the pointer out of fresh.
        m_project->noteRequirementSaved(fresh, generation);
        m_record = std::move(fresh);
    }
    // Cleared only now that the store has succeeded; from here the getters answer from the new
    // record.
    m_pending = Pending();
}

// Reads all values when none are held, when only single attributes were read (valueAttrs is not
// empty), or when a write has made them outdated. recordsNeeding() picks the records, so one read
// can serve several requirements.
void Requirement::ensureValues() {
    if (isNew())
        return;
    if (!m_record->values || !m_record->valueAttrs.empty() || m_record->valuesGeneration != m_project->writeGeneration())
        RequirementStore(*m_project).loadValues(recordsNeeding(m_record, RecordGroup::Values, m_project->writeGeneration()));
}

void Requirement::ensureRelationships() {
    if (isNew())
        return;
    if (!m_record->relationships || m_record->relationshipsGeneration != m_project->writeGeneration())
        RequirementStore(*m_project).loadRelationships(
            recordsNeeding(m_record, RecordGroup::Relationships, m_project->writeGeneration()));
}

// Makes sure that one attribute's value is held. A lookup marked Alone on a record in a batch
// reads just that attribute, for the batch's records that need it. With 0 to 3 such attributes
// held the next is read alone too; with 4 held, the fifth reads everything. After a write the held
// ones are outdated and the count no longer matters.
void Requirement::ensureValue(int32_t attrKey, ValueLookup lookup) {
    // Past this many attributes looked up alone, the next lookup reads every value.
    constexpr size_t kAttributesReadAlone = 4;
    const uint64_t generation = m_project->writeGeneration();
    if (isNew() || holdsValue(*m_record, attrKey, generation))
        return;
    const bool current = m_record->values && m_record->valuesGeneration == generation;
    if (lookup == ValueLookup::Alone && m_record->batch && (!current || m_record->valueAttrs.size() < kAttributesReadAlone))
        RequirementStore(*m_project).loadValue(recordsNeedingValue(m_record, attrKey, generation), attrKey);
    else
        ensureValues();
}

// A pending edit wins and spares the read. The result is a reference into the pending edits, the
// record or a shared empty value, so it must be copied before anything that edits, reloads or
// saves this requirement.
const StoredValue& Requirement::value(int32_t attrKey, ValueLookup lookup) {
    static const StoredValue kNoValue;
    if (auto it = m_pending.values.find(attrKey); it != m_pending.values.end())
        return it->second;
    ensureValue(attrKey, lookup);
    const StoredValue* stored = m_record->values->find(attrKey);
    return stored ? *stored : kNoValue;
}

// The class and member names come from the caller so that an error names the object the user was
// working with. Value rights are not tested on a new requirement, just as checkSaveRights() tests
// only Create for it.
void Requirement::setValue(int32_t attrKey, const StoredValue& value, const char* className, const char* member) {
    requireNotDeleted(member);
    m_project->requireWritable(className, member);
    if (!isNew() && !isValuePermitted(attrKey, 3))
        raiseModelError(modelerr::WriteRefused, className, member, QStringLiteral("You may not change this value."));
    m_pending.values[attrKey] = value;
}

// Takes back the edit, so value() answers from the record again. The notification is sent even if
// there was no edit to drop.
void Requirement::dropValue(int32_t attrKey) {
    m_pending.values.erase(attrKey);
    notifyCustomEdits(2, attrKey);
}

com::Ptr<AttrValues> Requirement::attrValues() {
    return com::makeObject<AttrValues>(com::Ptr<Requirement>(this));
}

// Kinds 1 and 4 are looked up directly, without creating the collection object that the other
// kinds go through.
com::Ptr<AttrValue> Requirement::attrValue(const com::Variant& value, int32_t kind) {
    if (kind == 1 || kind == 4)
        return AttrValues::lookUp(com::Ptr<Requirement>(this), value, kind);
    return attrValues()->item(value, kind);
}

// Returns copies, so the result stays valid when the record's list is reset or read again. The
// requirement's own side must have project 0 and its key: for key 7 as source, a row from 7 to 9
// is taken and one from 9 to 7 is not. A new requirement has none.
std::vector<RelationshipRow> Requirement::relationships(int32_t type, bool asSource) {
    std::vector<RelationshipRow> result;
    if (isNew())
        return result;
    ensureRelationships();
    const int32_t own = key();
    const auto wanted = [&](const RelationshipRow& row) {
        return row.type == type && (asSource ? row.fromProject == 0 && row.fromKey == own : row.toProject == 0 && row.toKey == own);
    };
    const std::vector<RelationshipRow>& rows = *m_record->relationships;
    result.reserve(size_t(std::ranges::count_if(rows, wanted)));
    std::ranges::copy_if(rows, std::back_inserter(result), wanted);
    return result;
}

// Forces the next relationships() call to read again. As the record is shared, this holds for its
// other holders too.
void Requirement::relationshipsChanged() {
    m_record->relationships.reset();
}

com::Ptr<Relationships> Requirement::relationshipsOf(int32_t type, bool asSource) {
    return com::makeObject<Relationships>(com::Ptr<Requirement>(this), type, asSource);
}

// The names follow the other end: traces from elsewhere arrive here, so this requirement is their
// target and asSource is false. tracesTo() is the reverse.
com::Ptr<Relationships> Requirement::tracesFrom() {
    return relationshipsOf(kTraceRelationship, false);
}

com::Ptr<Relationships> Requirement::tracesTo() {
    return relationshipsOf(kTraceRelationship, true);
}

// In a hierarchy row the parent is the source and the child the target, so children are found as
// source and the parent as target.
com::Ptr<Relationships> Requirement::children() {
    return relationshipsOf(kHierarchyRelationship, true);
}

com::Ptr<Relationship> Requirement::traceFrom(const com::Variant& value, int32_t kind) {
    return tracesFrom()->item(value, kind);
}

com::Ptr<Relationship> Requirement::traceTo(const com::Variant& value, int32_t kind) {
    return tracesTo()->item(value, kind);
}

// The count is assigned in every case, so the caller reads 0 and not an old value when there are
// no relationships.
bool Requirement::hasRelation(int32_t type, bool asSource, com::Variant& count) {
    const int32_t n = int32_t(relationships(type, asSource).size());
    count.assign(com::Variant(n));
    return n > 0;
}

bool Requirement::hasParent(com::Variant& count) {
    return hasRelation(kHierarchyRelationship, false, count);
}

bool Requirement::hasChildren(com::Variant& count) {
    return hasRelation(kHierarchyRelationship, true, count);
}

bool Requirement::hasTracesTo(com::Variant& count) {
    return hasRelation(kTraceRelationship, true, count);
}

bool Requirement::hasTracesFrom(com::Variant& count) {
    return hasRelation(kTraceRelationship, false, count);
}

// Gives null when there is no parent; should there be several hierarchy rows, the first one is
// used.
com::Ptr<Relationship> Requirement::parent(std::optional<int32_t>) {
    const std::vector<RelationshipRow> rows = relationships(kHierarchyRelationship, false);
    return rows.empty() ? com::Ptr<Relationship>() : com::makeObject<Relationship>(m_project, rows.front());
}

// Writes at once, without a save. Kind 1 takes a key and kind 5 a requirement object; any other
// kind is an error. The parent key stays 0 when the key is missing or empty, or when the object is
// not a requirement.
com::Ptr<Relationship> Requirement::assignParent(const com::Variant& value, int32_t kind) {
    requireNotDeleted("AssignParent");
    m_project->requireWritable(kClass, "AssignParent");
    int32_t parentKey = 0;
    if (kind == 5) {
        com::Ptr<Requirement> other = value.toObject().query<Requirement>();
        if (other) {
            // Only the key is passed on below, and it would be taken as a key of this project, so
            // a requirement of another project has to be refused here.
            if (other->project() != m_project)
                raiseModelError(modelerr::WriteRefused, kClass, "AssignParent",
                                QStringLiteral("The parent must belong to the same project."));
            parentKey = other->key();
        }
    } else if (kind == 1) {
        parentKey = value.isMissing() || value.isEmpty() ? 0 : value.toLong();
    } else {
        raiseBadLookupKind(kClass, "AssignParent", kind);
    }
    if (isNew())
        raiseModelError(modelerr::WriteRefused, kClass, "AssignParent",
                        QStringLiteral("The requirement must be saved before it gets a parent."));
    if (!isPermitted(3))
        raiseModelError(modelerr::WriteRefused, kClass, "AssignParent",
                        QStringLiteral("You may not change the hierarchy of this requirement."));
    const std::optional<RelationshipRow> created = Hierarchy(*m_project).assignParent(key(), parentKey);
    // The assignment changed stored data, so the record is read again. The narrow scope keeps
    // unsaved edits to the name, text and values, which a full refresh would discard.
    refresh(weight::VersionData | weight::Hierarchy);
    return created ? com::makeObject<Relationship>(m_project, *created) : com::Ptr<Relationship>();
}

// Hands out a copy, so a later refresh that drops the held revisions does not disturb a caller
// still going through the rows.
std::vector<RevisionRow> Requirement::revisionRows() {
    if (isNew())
        return {};
    if (!m_record->revisions || m_record->revisionsGeneration != m_project->writeGeneration())
        RequirementStore(*m_project).loadRevisions(recordsNeeding(m_record, RecordGroup::Revisions, m_project->writeGeneration()));
    return *m_record->revisions;
}

com::Ptr<Revisions> Requirement::revisions() {
    return com::makeObject<Revisions>(com::Ptr<Requirement>(this));
}

// The component is created from its ProgID and called by member name, so a wrong name or argument
// shows up only at run time.
com::Ptr<com::Dispatchable> Requirement::display(int32_t displayMode, int32_t displayType) {
    com::Ptr<com::Dispatchable> component = com::createObject(QStringView(kProgIdRequirementComponent));
    com::Variant args[] = {com::Variant(m_project), com::Variant(displayMode), com::Variant(displayType),
                           com::Variant(com::Ptr<Requirement>(this))};
    return component->invoke(u"DisplayProperties", com::InvokeKind::Method, args).toObject();
}

// In the order of the bridged interface's slots (unwrapped slots have no member).
const com::DispatchTable& Requirement::dispatchTable() {
    using C = Requirement;
    // Built once, on the first call, and then shared. The names are what outside callers use and
    // may differ from the members: Delete runs remove(), Package gives elementPackage() and State
    // gives stateText(). As the order follows the interface's slots, an entry put in the wrong
    // place shifts the ones after it.
    static const auto table = modelTable<C>()
        .get("Tag", &C::tag)
        .method("IsRoot", &C::isRoot)
        .get("ReqTypeKey", &C::reqTypeKey)
        .get("ReqType", &C::reqType)
        .get("DocKey", &C::docKey)
        .get("VersionNumber", &C::versionNumber)
        .get("NextVersionNumber", &C::nextVersionNumber)
        .get("VersionLabel", &C::versionLabel)
        .let("VersionLabel", &C::setVersionLabel)
        .get("VersionUserKey", &C::versionUserKey)
        .get("VersionUser", &C::versionUser)
        .get("VersionDateTime", &C::versionDateTime)
        .get("VersionReason", &C::versionReason)
        .let("VersionReason", &C::setVersionReason)
        .get("Key", &C::key)
        .get("GUID", &C::guid)
        .get("Level", &C::level)
        .get("Name", &C::name)
        .let("Name", &C::setName)
        .get("Text", &C::text)
        .let("Text", &C::setText)
        .get("TextHash", &C::textHash)
        .get("TextContainsNonTextData", &C::textContainsNonTextData)
        .method("IsDocTextCurrent", &C::isDocTextCurrent)
        .get("Bookmark", &C::bookmark)
        .method("IsDocBased", &C::isDocBased)
        .get("DocPosition", &C::docPosition)
        .get("Document", &C::document)
        .method("IsModified", &C::isModified)
        .get("Context", &C::context)
        .method("IsNew", &C::isNew)
        .get("HasParent", &C::hasParent)
        .get("HasChildren", &C::hasChildren)
        .get("HasTracesTo", &C::hasTracesTo)
        .get("HasTracesFrom", &C::hasTracesFrom)
        .get("TracesTo", &C::tracesTo)
        .get("TracesFrom", &C::tracesFrom)
        .get("Children", &C::children)
        .get("Parent", &C::parent)
        .get("Relationships", &C::relationshipsOfType)
        .get("AttrValues", &C::attrValues)
        .get("Revisions", &C::revisions)
        .get("Revision", &C::revision)
        .get("AttrValue", &C::attrValue)
        .get("Child", &C::child)
        .get("TraceTo", &C::traceTo)
        .get("TraceFrom", &C::traceFrom)
        .method("GetDiscussions", &C::getDiscussions)
        .get("Application", &C::application)
        .get("Project", &C::project)
        .method("IsPermitted", &C::isPermitted)
        .method("IsPermittedFor", &C::isPermittedFor)
        .get("Permissions", &C::permissions)
        .get("PermissionsFor", &C::permissionsFor)
        .get("Weight", &C::weight)
        .get("WeightName", &C::weightName)
        .get("State", &C::stateText)
        .get("DBState", &C::dbState)
        .get("Flags", &C::flags)
        .method("Revert", &C::revert)
        .method("Refresh", &C::refresh)
        .method("Save", &C::save)
        .method("Delete", &C::remove)
        .method("DeleteRequirementHierarchy", &C::removeHierarchy)
        .method("Display", &C::display)
        .method("AssignParent", &C::assignParent)
        .get("RefCount", &C::refCount)
        .get("BaseRefCount", &C::baseRefCount)
        .get("SuspectDateTime", &C::suspectDateTime)
        .get("StateCode", &C::stateCode)
        .get("ElementType", &C::elementType)
        .get("Package", &C::elementPackage)
        .get("PackageKey", &C::packageKey)
        .let("DocPosition", &C::setDocPosition)
        .method("DeleteDocBasedRequirement", &C::deleteDocBasedRequirement)
        .let("TableFlag", &C::setTableFlag)
        .get("TableFlag", &C::tableFlag)
        .method("Renumber", &C::renumber)
        .let("TextWithNonText", &C::setTextWithNonText)
        .method("ChangeReqType", &C::changeReqType)
        .get("RichText", &C::richText)
        .method("IsMovePermitted", &C::isMovePermitted)
        .method("GetDunmoreShortcut", &C::dunmoreShortcut)
        .method("GetDVDefectURL", &C::defectUrl)
        .method("GetDVEnhancementRequestURL", &C::enhancementRequestUrl)
        .method("GetDVRequirementURL", &C::requirementUrl)
        .let("RichText", &C::setRichText)
        .get("FormatDate", &C::formatDate)
        .get("FormatTime", &C::formatTime)
        .method("RenumberSimple", &C::renumberSimple)
        .get("VersionDateTimeLocalFormat", &C::versionDateTimeLocalFormat)
        .get("PackageStructure", &C::packageStructure);
    return table;
}

}  // namespace repository
