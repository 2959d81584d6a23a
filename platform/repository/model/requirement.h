#pragma once

#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/project.h"
#include "repository/model/requirementrecord.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <optional>
#include <span>

namespace repository {

struct AttrDef;
class Application;
class AttrValue;
class AttrValues;
class Discussions;
class Document;
class ElementPackage;
class Package;
class Project;
class Relationship;
class Relationships;
class ReqType;
class Revisions;
class User;

// Veltra40.Requirement: a view of one requirement of a project, or a new one not stored yet
// (Key 0 until its first Save). Name, text, version label and reason, flags and attribute
// values written to it are held on the object and stored by Save; traces and the parent are
// stored at once by their own members.
class Requirement final : public ModelObject<Requirement, IRequirement> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Requirement";
    static constexpr int32_t kClassId = 3;

    // Values a new requirement starts with (Project::CreateRequirement).
    struct NewValues {
        int32_t typeKey = 0;
        QString name;
        QString text;
        QString versionLabel;
        QString versionReason;
        int32_t packageKey = 0;  // 0 = the root package
        int32_t flags = 0;
    };

    Requirement(com::Ptr<Project> project, RecordPtr record);
    Requirement(com::Ptr<Project> project, const NewValues& values);
    ~Requirement() override;

    int32_t key() const { return m_record->row.key; }
    QString guid() const { return m_record->row.guid; }
    QString name() const;
    void setName(const QString& value);
    QString text() const;
    // The hash of the text as VeltraTools::HashText gives it.
    int32_t textHash() const;
    void setText(const QString& value);
    // Formats: none or 2 short tag "SR2.4"; 1 and 256 project prefix ":" tag; 3 the type
    // prefix; 4 the tag number "2.4"; 6 the top-level ancestor's tag; 7 the level ("0" at top
    // level); 8 the sortable long tag (type prefix and LONGTAGNUMBER).
    QString tag(std::optional<int32_t> format = std::nullopt) const;
    int32_t level() const;
    com::Ptr<ReqType> reqType() const;
    int32_t reqTypeKey() const { return m_record->row.typeKey; }
    com::Ptr<Project> project() const { return m_project; }
    QString dbState() const;
    bool isModified() const;
    QString nextVersionNumber() const;
    QString versionNumber() const { return m_record->row.versionNumber; }
    QString versionDateTime() const;
    com::Ptr<User> versionUser() const;
    QString versionLabel() const;
    void setVersionLabel(const QString& value);
    QString versionReason() const;
    void setVersionReason(const QString& value);
    int32_t tableFlag() const;
    void setTableFlag(int32_t value);
    bool textContainsNonTextData() const { return tableFlag() & 2; }
    // The rich text (empty when none), a pending one included; also written to `text` when the
    // caller passes it. Read for the whole key-list fetch the requirement came with.
    QString richText(com::Variant& text);
    // Held like Text (the text right), stored by Save as the requirement's "RichText" resource.
    void setRichText(const QString& value);
    // The text of a document-based requirement as the document holds it, with its tables,
    // fields and pictures; held like Text, stored by Save.
    void setTextWithNonText(const QString& value);
    bool isDocBased() const { return m_record->row.docKey > 0; }
    int32_t docKey() const { return m_record->row.docKey > 0 ? m_record->row.docKey : 0; }
    com::Ptr<Document> document() const;
    QString bookmark() const { return m_record->row.bookmark; }
    int32_t docPosition() const { return m_pending.docPosition.value_or(m_record->row.docPosition); }
    void setDocPosition(int32_t value);
    int32_t packageKey() const;
    com::Ptr<Package> package() const;
    // Package as late-bound callers see it: the package interface (Nothing for none).
    com::Ptr<ElementPackage> elementPackage() const;

    // Rights (3.4): access 3 change, 7 create a hierarchy relation; items of rightitem.
    bool isPermitted(int32_t access) const;
    bool isPermittedFor(int32_t access, int32_t item) const;
    // Scopes: 0 or none everything (unsaved changes are dropped), 1 name and text, 2 version
    // data, 4 attribute values, 8 traces, 16 hierarchy, 32 revisions.
    void refresh(std::optional<int32_t> scope = std::nullopt);
    // Stores the changes and writes one revision. Refusals: 0x800403E8 no right or read-only,
    // 0x8004047E no right to create in the type, 0x8004047A changed by another session,
    // 0x800408AD name already used in the type, 0x800408B5 text longer than 64000 characters,
    // 0x8004004B deleted meanwhile; the fault switches of the project may inject them.
    void save();
    // Save without telling the custom types (Requirements::Save tells them after its commit).
    void storeChanges();
    // Whether the only change held is the document position (every requirement after one
    // inserted into a document moves), which storeMoves writes for many at once.
    bool isMoveOnly() const;
    // storeChanges for requirements whose only change is their position, with a constant
    // number of statements: the same checks, row changes and revisions, one read back.
    static void storeMoves(Project& project, std::span<const com::Ptr<Requirement>> moved);
    // Removes the requirement at once, in one transaction, with the delete right
    // (IsPermittedFor(15, 2)): marked deleted, its relationships (traces both ways, its
    // parent link), package element and resources removed; its children become top-level
    // requirements (new tags). An unsaved requirement is only dropped. Later members raise
    // 0x8004004B.
    void remove();
    // Removes a document-based requirement with its relationships, at once. childOption 0
    // removes its descendants too, 2 makes its children top-level requirements (new tags),
    // any other keeps them where they are without a parent.
    void deleteDocBasedRequirement(int32_t childOption, std::optional<com::Variant> reserved = {},
                                   std::optional<int32_t> flags = {});

    com::Ptr<AttrValues> attrValues();
    com::Ptr<AttrValue> attrValue(const com::Variant& value, int32_t kind);
    com::Ptr<Relationships> tracesFrom();
    com::Ptr<Relationships> tracesTo();
    com::Ptr<Relationships> children();
    com::Ptr<Relationship> traceFrom(const com::Variant& value, int32_t kind);
    com::Ptr<Relationship> traceTo(const com::Variant& value, int32_t kind);
    bool hasParent(com::Variant& count);
    bool hasChildren(com::Variant& count);
    bool hasTracesTo(com::Variant& count);
    bool hasTracesFrom(com::Variant& count);
    com::Ptr<Relationship> parent(std::optional<int32_t> weight = std::nullopt);
    // Makes the given requirement (kind 1 key, 5 object; key 0 = none) the parent, at once.
    com::Ptr<Relationship> assignParent(const com::Variant& value, int32_t kind);
    com::Ptr<Revisions> revisions();
    // The stored versions in the order stored: those fetched with the requirement (weight 32)
    // while no write came since, else read now.
    std::vector<RevisionRow> revisionRows();
    // Requirement properties dialog of the requirement component.
    com::Ptr<com::Dispatchable> display(int32_t displayMode, int32_t displayType);

    // For the model's own classes.
    const RequirementRecord& record() const { return *m_record; }
    const RecordPtr& sharedRecord() const { return m_record; }
    bool isNew() const { return m_record->row.key == 0; }
    bool isDeleted() const { return m_deleted; }
    // A new requirement held in a document at a bookmark (Project::CreateDocBasedRequirement).
    void placeInDocument(int32_t docKey, const QString& bookmark, int32_t position);
    // How a value is reached: in a walk of the values, or looked up by itself (by key or label).
    enum class ValueLookup { Walk, Alone };
    // The value of an attribute as the object holds it (unsaved changes included); valid until
    // the object's values next change or another value is read. A value looked up alone, of a
    // requirement fetched with others, is read by itself for all of them (the first few
    // attributes so looked up); otherwise every value is read.
    const StoredValue& value(int32_t attrKey, ValueLookup lookup = ValueLookup::Walk);
    // Holds a new value (AttrValue::Text, ListItemValue::Selected); checks the right first.
    void setValue(int32_t attrKey, const StoredValue& value, const char* className, const char* member);
    void dropValue(int32_t attrKey);
    bool valueModified(int32_t attrKey) const { return m_pending.values.contains(attrKey); }
    const AttrDef* attrDef(int32_t attrKey) const;
    bool isValuePermitted(int32_t attrKey, int32_t access) const;
    // The relationships of a direction (loaded on first use, one statement).
    std::vector<RelationshipRow> relationships(int32_t type, bool asSource);
    void relationshipsChanged();
    // Custom attribute types (requirementcustomvalues.cpp): the value an attribute had pending
    // before a plug-in ran, put back when its answer is not taken.
    std::optional<StoredValue> pendingValue(int32_t attrKey) const;
    void restorePendingValue(int32_t attrKey, const std::optional<StoredValue>& value);
    // A value a plug-in gave: its plug-in gets Notify(value, 1) after the Save that stores it,
    // Notify(value, 2) when it is dropped (AttrValue Revert/Refresh, Refresh, Revert).
    void noteCustomEdit(int32_t attrKey) { m_customEdits.insert(attrKey); }
    void notifyCustomEdits(int32_t message, std::optional<int32_t> attrKey = std::nullopt);

    // The members the bridges reach (requirementedits.cpp), in the interface's order.
    bool isRoot() const { return level() <= 1; }
    int32_t versionUserKey() const { return m_record->row.versionUserKey; }
    // The document text is the stored text (no document is open beside the model).
    bool isDocTextCurrent() const { return true; }
    com::Ptr<com::Dispatchable> context() const { return {}; }
    // Relationships(type): 1 the hierarchy (children), otherwise the traces to.
    com::Ptr<Relationships> relationshipsOfType(int32_t type);
    com::Ptr<com::Dispatchable> revision(const com::Variant& value, int32_t kind);
    com::Ptr<Relationship> child(const com::Variant& value, int32_t kind);
    // GetDiscussions(): the project's discussions linked to this requirement.
    com::Ptr<Discussions> getDiscussions();
    com::Ptr<Application> application() const;
    int32_t permissions() const;
    // PermissionsFor(item): the rights on one attribute of the requirement's type.
    int32_t permissionsFor(int32_t& item) const;
    int32_t weight() const { return 0; }
    QString weightName() const { return {}; }
    QString stateText() const { return dbState(); }
    int32_t flags() const { return tableFlag(); }
    // Revert(all): drops the unsaved changes.
    void revert(bool) { discardChanges(); }
    // DeleteRequirementHierarchy(childOption, ...): with 0 the descendants go first, otherwise
    // the children become top-level requirements.
    void removeHierarchy(int32_t childOption, const com::Variant& = {}, int32_t = 0);
    int32_t refCount() const { return 1; }
    int32_t baseRefCount() const { return 1; }
    QString suspectDateTime() const { return {}; }
    int32_t stateCode() const { return isNew() ? 1 : 0; }
    int32_t elementType() const { return 0; }
    // Renumber(value, kind) / RenumberSimple(tag, option): the requirement keeps its number
    // (numbers are given when saved); Renumber answers the requirement, RenumberSimple 0 with
    // the tag written back.
    com::Ptr<Requirement> renumber(const com::Variant&, int32_t) { return com::Ptr<Requirement>(this); }
    int16_t renumberSimple(QString& tag, const QString&) const;
    // ChangeReqType(type, kind): a requirement keeps its type; True when it is that type.
    com::Variant changeReqType(const com::Variant& type, int32_t kind);
    bool isMovePermitted() const { return isPermitted(2); }
    QString dunmoreShortcut(bool, const QString&) const { return {}; }
    QString defectUrl(const QString&, const QString&, const QString&) const { return {}; }
    QString enhancementRequestUrl(const QString&, const QString&, const QString&) const { return {}; }
    QString requirementUrl(const QString&, const QString&, const QString&) const { return {}; }
    QString formatDate() const;
    QString formatTime() const;
    QString versionDateTimeLocalFormat() const { return versionDateTime(); }
    // PackageStructure(separator): the names of the packages from the root down to this
    // requirement's, joined by the separator ("\\" when empty).
    QString packageStructure(const QString& separator) const;

    static const com::DispatchTable& dispatchTable();

private:
    struct Pending {
        std::optional<QString> name;
        std::optional<QString> text;
        std::optional<QString> versionLabel;
        std::optional<QString> versionReason;
        std::optional<int32_t> flags;
        std::optional<int32_t> docPosition;
        std::map<int32_t, StoredValue> values;
        std::optional<QString> richText;
        bool any() const {
            return name || text || versionLabel || versionReason || flags || docPosition || !values.empty() || richText;
        }
    };

public:
    // What Save changes on the object, so that a caller saving several requirements in one
    // transaction can put them back when a later one is refused.
    struct State {
        RecordPtr record;
        Pending pending;
    };
    State state() const { return State{m_record, m_pending}; }
    void discardChanges();
    // Also queues again the trace entries the undone Save took.
    void restore(State state);

private:
    void ensureValues();
    void ensureValue(int32_t attrKey, ValueLookup lookup);
    void ensureRelationships();
    bool hasRelation(int32_t type, bool asSource, com::Variant& count);
    com::Ptr<Relationships> relationshipsOf(int32_t type, bool asSource);
    com::Ptr<Relationship> findRelationship(int32_t type, bool asSource, const com::Variant& value, int32_t kind,
                                            const char* member);
    void checkSaveRights() const;
    // The right item of the text: the document's text or the database's.
    int32_t textRightItem() const;
    void requireNotDeleted(const char* member) const;
    int32_t changeRights(int32_t item) const;

    com::Ptr<Project> m_project;
    RecordPtr m_record;
    Pending m_pending;
    int32_t m_newPackageKey = 0;
    bool m_deleted = false;
    std::set<int32_t> m_customEdits;
    QString m_savedTraceEntries;  // the trace entries the last Save wrote
};

}  // namespace repository
