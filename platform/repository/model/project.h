#pragma once

#include "repository/model/application.h"
#include "repository/model/customtypeplugins.h"
#include "repository/model/traceentries.h"
#include "repository/model/faultswitches.h"
#include "repository/model/bridgedinterfaces.h"
#include "repository/model/modelobject.h"
#include "repository/model/projectsettings.h"
#include "repository/model/requirementrecord.h"
#include "repository/model/rights.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace repository {

class Application;
class Database;
class DesktopApplication;
class Discussion;
class Discussions;
class RelatedProjectContext;
class DocType;
class DocumentRequirements;
class DocTypes;
class Document;
class Documents;
class EMail;
class Group;
class LDAP;
class Properties;
class Groups;
class Package;
class PackageTree;
class RootPackage;
class ElementPackage;
class Queries;
class Query;
class RequirementBucket;
struct RequirementCriteria;
class View;
class Views;
class RelatedProjectContexts;
class SessionMarker;
class ReqType;
class ReqTypes;
class Resource;
class Requirement;
class Requirements;
class TypeCatalog;
class UserDirectory;
class User;
class Users;
class VeltraCollection;

// Limits of text columns (VLVELTRA); -1 = none.
struct TextLimits {
    int32_t requirementText = -1;
    int32_t versionReason = -1;
    int32_t fieldValue = -1;
};

// The logged-on user of a project session.
struct SessionUser {
    int32_t key = 0;
    int32_t groupKey = 0;
    QString loginName;
    bool administrator = false;
};

// Veltra40.Project: one open project of an application, over its project database. Holds the
// session (user, rights, read-only state), the type catalogue and the test fault switches.
class Project final : public ModelObject<Project, IProject> {
public:
    static constexpr const char16_t* kClassName = u"Veltra40.Project";
    static constexpr int32_t kClassId = 2;

    struct Logon {
        QString user;
        QString password;
        int32_t flags = 0;
    };
    struct Setup {
        com::Ptr<Application> application;
        std::shared_ptr<Database> database;
        QString vlsPath;
        int32_t key = 0;
        QString guid;
        QString name;
        QString prefix;
        QString description;
        int32_t flags = 0;
        bool securityEnabled = false;
        bool readOnly = false;
        SessionUser user;
        TextLimits limits;
        // The credentials the session was opened with (OpenProject of a closed project object,
        // DisplayLogon of related projects); kept in memory only.
        Logon logon;
        // This session's marker in the project's folder (sessions seen across processes).
        std::shared_ptr<SessionMarker> session;
    };
    explicit Project(Setup setup);
    ~Project() override;

    // Identity and life cycle.
    int32_t key() const { return m_setup.key; }
    QString guid() const { return m_setup.guid; }
    QString name() const { return m_setup.name; }
    QString prefix() const { return m_setup.prefix; }
    QString description() const { return m_setup.description; }
    QString vlsFilePath() const { return m_setup.vlsPath; }
    com::Ptr<Application> application() const { return m_setup.application; }
    com::Ptr<Project> project() { return com::Ptr<Project>(this); }
    // Re-reads the project row, the rights and the catalogue (argument: True, False or 0).
    void refresh(const com::Variant& all = com::Variant());
    // Drops cached objects of the kinds given (bits: 2 types and attributes, 4 document types,
    // 64 users and groups; others accepted); the argument is not changed.
    void dropObjects(com::Variant& kinds);
    void closeProject();
    bool isProjectOpen() const { return m_open; }
    // OpenProject(): opens a closed project object again with its session's credentials (the
    // logon is checked again); an open one is left as it is.
    com::Ptr<Project> openProject();
    const Logon& logon() const { return m_setup.logon; }
    // The data-source link (VLPROJECTS.VIZU, also by the name TQDS); empty when none is set.
    QString vizu() const;
    // The contexts answer IsOpen and ThisProject from the open projects on each call, so they
    // are always in step; kept for callers.
    void syncRelatedProjectContexts();
    QString serverInstance() const;
    // Exclusive access: granted while no other session (of any process) has the project open.
    bool isOpenedExclusive() const;
    // SetExclusiveAccess(True) claims it (0x80040482 while others have the project open);
    // False gives it back.
    void setExclusiveAccess(bool exclusive);

    // Session, users and rights.
    int32_t userKey() const { return m_setup.user.key; }
    int32_t userGroupKey() const { return m_setup.user.groupKey; }
    bool isCurrentUserAdmin() const { return m_setup.user.administrator; }
    bool isOpenedReadOnly() const { return m_setup.readOnly; }
    bool securityEnabled() const { return m_setup.securityEnabled; }
    com::Ptr<User> user(const com::Variant& value, int32_t kind);
    com::Ptr<Users> users();
    com::Ptr<Groups> groups();
    com::Ptr<Group> group(const com::Variant& value, int32_t kind);
    int32_t permissions() const { return rights().project(); }
    int32_t permissionsForReqType(int32_t typeKey) const { return rights().reqType(typeKey); }
    int32_t permissionsForDocType(int32_t docTypeKey) const { return rights().docType(docTypeKey); }
    bool docTextEditEnabled() const { return m_setup.flags & kFlagDocTextEdit; }

    // Services.
    com::Ptr<com::Dispatchable> dataServices(const com::Variant& instance);
    com::Ptr<EMail> email();
    com::Ptr<VeltraCollection> newVeltraCollection();

    // Types, documents, packages, related projects.
    com::Ptr<ReqTypes> reqTypes();
    com::Ptr<ReqType> reqType(const com::Variant& value, int32_t kind);
    com::Ptr<DocTypes> docTypes();
    com::Ptr<DocType> docType(const com::Variant& value, int32_t kind);
    com::Ptr<Documents> documents();
    com::Ptr<Document> document(const com::Variant& value, std::optional<int32_t> kind);
    com::Ptr<Package> getRootPackage(std::optional<com::Variant> preload = std::nullopt);
    // GetRootPackage as late-bound callers and the bridges see it: the root as a RootPackage.
    com::Ptr<RootPackage> rootPackage(std::optional<com::Variant> preload = std::nullopt);
    com::Ptr<Package> getPackage(int32_t key, std::optional<com::Variant> preload = std::nullopt);
    // The package an element of the project reports (0: the root); Nothing for a key it lacks.
    com::Ptr<ElementPackage> elementPackage(int32_t key);
    com::Ptr<RelatedProjectContexts> relatedProjectContexts();

    // Requirements and discussions.
    com::Ptr<Requirement> getRequirement(const com::Variant& value, int32_t kind, std::optional<int32_t> weight = {},
                                         std::optional<com::Variant> reserved = {});
    com::Ptr<Requirements> getRequirements(const com::Variant& criteria, int32_t kind,
                                           std::optional<int32_t> weight = {}, std::optional<int32_t> refresh = {},
                                           std::optional<int32_t> pageSize = {}, std::optional<int32_t> mode = {});
    // CreateRequirement(name, text, type, typeKind 1 key / 2 name / 4 prefix, versionLabel,
    // versionReason, packageKey (0 = root), flags): a new unsaved requirement, Nothing for an
    // unknown type.
    com::Ptr<Requirement> createRequirement(const QString& name, const QString& text, const com::Variant& type,
                                            int32_t typeKind, std::optional<QString> versionLabel = {},
                                            std::optional<QString> versionReason = {},
                                            std::optional<com::Variant> packageKey = {},
                                            std::optional<int32_t> flags = {});
    // Document-based requirements and their resources (projectdocuments.cpp).
    // CreateDocBasedRequirement(name, text, type, docKey, bookmark, position, typeKind, then as
    // CreateRequirement): a new unsaved requirement held at the bookmark; Nothing for an
    // unknown type; 0x800403F4 for a document not of the project, 0x80040492 for a bookmark
    // another requirement of the document holds.
    com::Ptr<Requirement> createDocBasedRequirement(const QString& name, const QString& text, const com::Variant& type,
                                                    int32_t docKey, const QString& bookmark, int32_t position,
                                                    int32_t typeKind, std::optional<QString> versionLabel = {},
                                                    std::optional<QString> versionReason = {},
                                                    std::optional<com::Variant> packageKey = {},
                                                    std::optional<int32_t> flags = {});
    // TableFlag of the requirement at that bookmark of that document; -1 when none.
    int32_t getRequirementFlags(int32_t docKey, const QString& bookmark);
    // The requirement at a bookmark of a document (GetRequirement kind 7); null when none.
    RecordPtr documentRequirement(int32_t docKey, const QString& bookmark);
    // A requirement saved as this session's only write since `generation`: its new record
    // replaces the one the document's list holds, or joins it.
    void noteRequirementSaved(const RecordPtr& saved, uint64_t generation);
    // Requirements removed as this session's only write since `generation`, no other
    // requirement's row changed: they leave the document's list.
    void noteRequirementsRemoved(const std::vector<int32_t>& keys, uint64_t generation);
    // While the session holds the project exclusively (no other session can change it): the
    // project's packages and their elements of the kinds asked, each kind read once and kept until
    // the project's next write (Refresh and DropObjects(1) count as one). Null otherwise: the
    // caller reads the database.
    std::shared_ptr<const PackageTree> packageContents(int32_t kindBits);
    // With the package contents kept: a document's package (the lowest package holding it), all
    // documents' read with one statement; nullopt when none are kept.
    std::optional<int32_t> keptDocumentPackage(int32_t documentKey);
    // VLPROJECTS.DOCUMENTWORDFORMAT: 2 = document files kept in the secured form.
    int32_t docSaveFormat() const;
    // "0" when documents with tracked changes are refused, else "1".
    QString isTrackChangesAllowed() const;
    // The keys of a requirement's embedded resources (an undimensioned array when none).
    com::Variant resourcesList(int32_t requirementKey);
    com::Ptr<Resource> getResource(int32_t key);
    // CreateDocument(name, file path, document-type GUID, description): a new document stored
    // at once in the root package (documentcreator.h).
    com::Ptr<Document> createDocument(const QString& name, const QString& filePath, const QString& docTypeGuid,
                                      const QString& description);

    // Query texts (repository/query): the keys a stored-form text selects here, in query order.
    // Raises 0x800403F4 for a text that does not parse or that names another project.
    std::vector<int32_t> queryKeys(const QString& text);
    // The same text compiled for this project, with the same errors.
    RequirementCriteria queryCriteria(const QString& text);
    // QueryFetch(returnType 1 query order | 4 parents before children, form 1/2/3, text,
    // [queryDef], [keys]): Empty when nothing matches, else the keys in row 0 of a 2-D array,
    // a column per record; queryDef receives the query definition, keys the same array.
    com::Variant queryFetch(int32_t returnType, int32_t form, QString& text, com::Variant& queryDef, com::Variant& keys);
    // A new "VlQueryEngine.QueryEngine" (the argument names the server instance and is not read).
    com::Ptr<com::Dispatchable> queryEngine(const com::Variant& instance);
    // GetDiscussions(1, 1) every discussion; (criteria text, 13) those matching it.
    com::Ptr<Discussions> getDiscussions(const com::Variant& value, int32_t kind);

    // Cache controls: accepted, correctness never depends on them.
    void sweep(const com::Variant& value, int32_t kind);

    // Saved views and queries, the requirement bucket (projectviews.cpp).
    com::Ptr<Views> views();
    // View(x, k): k 1 key (number or text), 3 name, 7 GUID; Nothing when absent; 0x80040488 for
    // a view whose query runs on a related project that is not open.
    com::Ptr<View> view(const com::Variant& value, int32_t kind);
    com::Ptr<Queries> queries();
    // Query(value, 7): a saved query by key (a number or its text) or GUID (Nothing when none);
    // any other text is a stored-form query text: the saved query holding it, else a transient
    // query (Key 0) read from it (0x800403F4 when it does not parse).
    com::Ptr<Query> query(const com::Variant& value, int32_t kind);
    com::Ptr<RequirementBucket> requirementsBucket();
    // The records handed out through key lists, held weakly (RequirementBucket).
    std::vector<std::weak_ptr<RequirementRecord>>& fetchedRecords() { return m_fetched; }

    // For the model's own classes.
    Database& database() const;
    std::shared_ptr<Database> sharedDatabase() const { return m_setup.database; }
    const Rights& rights() const { return m_rights; }
    // Reads the session's rights again (after they were changed).
    void reloadRights();
    std::shared_ptr<const TypeCatalog> catalog();
    std::shared_ptr<const UserDirectory> directory();
    const SessionUser& sessionUser() const { return m_setup.user; }
    const TextLimits& limits() const { return m_setup.limits; }
    FaultSwitches& faults() { return m_faults; }
    const FaultSwitches& faults() const { return m_faults; }
    // Raises 0x800403E8 from `className.member` when the project is read-only or closed.
    void requireWritable(const char* className, const char* member) const;
    void requireOpen(const char* className, const char* member) const;
    // Notification mails the project's discussions sent ("To: a@x, b@y; Subject: ..."), as a
    // person would have received them.
    const QStringList& sentNotifications() const { return m_notifications; }
    void recordNotification(const QString& mail) { m_notifications << mail; }
    // Counts the project's writes; requirement data read before a later write is read again.
    uint64_t writeGeneration() const { return m_writeGeneration; }
    void noteWrite() { ++m_writeGeneration; }
    // The related projects this one opened with it (kept open while it lives).
    void keepRelatedOpen(com::Ptr<Project> related);
    // The desktop application stand-in bound to this project (registered in the
    // running-object table unless the fault switch says it is absent).
    com::Ptr<DesktopApplication> desktopApplication();
    void setDesktopApplicationAbsent(bool absent);

    // Session, structure and project versions (projectadministration.cpp).
    // GetCurrentUsers: item 1 names the logged-on user (its login name).
    com::Ptr<Properties> getCurrentUsers();
    // ChangeLoggedInUser(user, 2 login name | 1 key, instance): the session's user stays the one
    // its logon authenticated. Naming that user re-reads the rights and answers True; another
    // user or another server instance answers False and changes nothing.
    bool changeLoggedInUser(const com::Variant& user, int32_t kind, const com::Variant& instance);
    com::Ptr<LDAP> ldap();
    int32_t overflowRequirementTextSize() const { return m_setup.limits.requirementText; }
    int32_t overflowFieldValueSize() const { return m_setup.limits.fieldValue; }
    int32_t overflowVersionReasonSize() const { return m_setup.limits.versionReason; }
    // EncryptionMethod: 1 the product's own scheme, 2 AES-128 (VLPROJECTS.FLAGS bit 16); set by
    // an administrator, stored at once.
    int32_t encryptionMethod() const;
    void setEncryptionMethod(int32_t method);
    // UpdateAES128Encryption(current key label, new key label): the project's secrets are kept
    // as one-way verifiers, so nothing needs enciphering again; an administrator's call with a
    // new label makes the method AES-128 and answers True. The labels are never written anywhere.
    bool updateAes128Encryption(QString& currentLabel, QString& newLabel);
    // VersionLabel and VersionReason are held until Save, which writes a project revision
    // (VLPROJECTS version columns and a VLPROJECTHISTORY row) when either was given.
    QString versionLabel() const;
    void setVersionLabel(const QString& label) { m_pendingVersion.label = label; }
    QString versionReason() const;
    void setVersionReason(const QString& reason) { m_pendingVersion.reason = reason; }
    void save();
    // A committed change of types or attributes: the catalogue is read again and the
    // application raises Action 8.
    void noteStructureChange();
    // A new group: the users and groups are read again.
    void noteGroupsChanged();
    static constexpr int32_t kFlagAes128 = 16;
    // Custom attribute types and schedule tools (projectcustomtypes.cpp): the plug-ins of the
    // project's custom types, the object slot DovrelTool that they share (emptied at close,
    // after every plug-in was told Unload), the switch that makes trace creation and removal
    // write revision entries, and the rights of a group on one attribute of a type.
    CustomTypePlugins& customTypePlugins() { return m_customTypes; }
    com::Ptr<com::Dispatchable> dovrelTool() const { return m_dovrelTool; }
    void setDovrelTool(com::Ptr<com::Dispatchable> tool) { m_dovrelTool = std::move(tool); }
    bool logRelationshipRevisions() const { return m_logRelationshipRevisions; }
    void setLogRelationshipRevisions(bool on) { m_logRelationshipRevisions = on; }
    int32_t permissionsForAttrType(int32_t typeKey, int32_t attrKey) const;
    // Tells the plug-ins Unload and empties the slot (CloseProject and the end of the object).
    void releaseCustomTypes() noexcept;
    // The trace entries queued for the requirements' next revisions (traceentries.h).
    TraceEntries& traceEntries() { return m_traceEntries; }

    // VLPROJECTS.FLAGS bit for "document-based text may be edited in dialogs".
    static constexpr int32_t kFlagDocTextEdit = 1;
    // VLPROJECTS.FLAGS bit for "documents with tracked changes are refused".
    static constexpr int32_t kFlagTrackChangesRefused = 2;

    // The members the bridges reach (projectedits.cpp), in the interface's order. Settings
    // without a column are kept in the object (ProjectSettings); VIZU and DocSaveFormat are
    // written to the project row at once.
    int32_t queryValidate(int32_t returnType, int32_t form, const QString& text, com::Variant& queryDef);
    void refreshSecurity() { refresh(); }
    bool autoSuspect() const { return m_settings.autoSuspect; }
    void setAutoSuspect(bool on) { m_settings.autoSuspect = on; }
    com::Ptr<com::Dispatchable> revisions() const { return {}; }
    com::Ptr<com::Dispatchable> revision(const com::Variant&, int32_t) const { return {}; }
    com::Ptr<com::Dispatchable> dbProperties() const { return {}; }
    com::Ptr<RelatedProjectContext> relatedProjectContext(const com::Variant& value, int32_t kind);
    // IsPermitted(right): the project rights have every bit of `right`.
    bool isPermitted(int32_t right) const { return (permissions() & right) == right; }
    int32_t permissionsForAttr(int32_t typeKey, int32_t attrKey) const { return permissionsForAttrType(typeKey, attrKey); }
    int32_t permissionsForReqText(int32_t typeKey) const { return permissionsForReqType(typeKey); }
    int32_t permissionsForReqName(int32_t typeKey) const { return permissionsForReqType(typeKey); }
    int32_t permissionsForReqTraceability(int32_t typeKey) const { return permissionsForReqType(typeKey); }
    int32_t permissionsForListItemType(int32_t, int32_t, int32_t) const { return permissions(); }
    void archive(const QString&) { m_settings.recorded.push_back(QStringLiteral("Archive")); }
    // SecurityEnabled, Name, Prefix, Description: this object only; the security switch only
    // for an administrator (0x800403E8 otherwise).
    void setSecurityEnabled(bool on);
    void setName(const QString& name) { m_setup.name = name; }
    void setPrefix(const QString& prefix) { m_setup.prefix = prefix; }
    void setDescription(const QString& description) { m_setup.description = description; }
    QString versionNumber() const { return m_settings.versionNumber; }
    void setVersionNumber(const QString& number) { m_settings.versionNumber = number; }
    // IsLocked / LockCount: the application's locks of this project (LockProject).
    bool isLocked() const { return lockCount() > 0; }
    int32_t lockCount() const;
    com::Ptr<com::Dispatchable> versionUser() const { return {}; }
    int32_t versionUserKey() const { return 0; }
    QString versionDateTime() const { return {}; }
    int32_t userNewDiscussions(const QString&) const { return 0; }
    int32_t sequenceKey() const { return 0; }
    int32_t flags() const { return m_setup.flags; }
    void setFlags(int32_t flags) { m_setup.flags = flags; }
    int32_t versionDbSchema() const { return 0; }
    void setVizu(const QString& link);
    bool isInDb(int32_t, int32_t, QString&) const { return false; }
    // DeleteRequirement(value, kind): the requirement GetRequirement finds; none found, nothing.
    void deleteRequirement(const com::Variant& value, int32_t kind);
    // DeleteRequirementHierarchy(value, kind, childOption, ...): as Requirement's.
    void deleteRequirementHierarchy(const com::Variant& value, int32_t kind, int32_t childOption, const com::Variant&,
                                    int32_t);
    int32_t getRequirementsCount(const com::Variant& criteria, int32_t kind);
    com::Ptr<Discussion> getDiscussionItem(int32_t key);
    void revert(bool) { refresh(); }
    bool isModified() const { return m_pendingVersion.label || m_pendingVersion.reason; }
    QString state() const { return {}; }
    QString dbState() const { return {}; }
    com::Ptr<Requirement> requirementInBucket(const com::Variant& value, int32_t kind);
    QString nextVersionNumber() const;
    com::Variant command(const com::Variant&, const com::Variant&, const com::Variant&);
    bool isVersioned() const { return false; }
    void setDocSaveFormat(int32_t format);
    int32_t authorId() const { return 0; }
    void setExclusiveAccessByReference(bool& exclusive) { setExclusiveAccess(exclusive); }
    int32_t xmlVersion() const { return 0; }
    // ValidPackage_(key): a package of this project has the key.
    bool validPackage(int32_t key);
    // One database transaction around several saves (the saves inside it become savepoints),
    // for a caller whose writes must reach the database together or not at all: a process
    // that ends before CommitWork_ leaves none of them. Not part of the bridged interface.
    void beginWork();
    void commitWork();
    // Takes back the saves since BeginWork_ (a caller that stops before its work is whole).
    void abandonWork();
    QString dbTimestamp() const { return {}; }
    QString userLoginId() const { return m_setup.user.loginName; }
    bool hasCurrentUserProjectSecurityPermission() const { return isCurrentUserAdmin(); }
    QString dvWebUrl() const { return {}; }
    // Metadata properties by name: Get writes the value into its second argument and answers
    // it; Set answers True; Delete answers whether the name was there.
    QString getMetadataProperty(QString& name, QString& value) const;
    com::Ptr<Properties> getMetadataProperties(QString& filter) const;
    com::Variant setMetadataProperty(QString& name, QString& value, QString& type);
    com::Variant deleteMetadataProperty(QString& name, QString& type);
    com::Ptr<Requirement> createMockRequirement(const QString& name, const QString& text, const com::Variant& type,
                                                int32_t typeKind, const QString& versionLabel,
                                                const QString& versionReason, const com::Variant& packageKey,
                                                int32_t flags);
    bool isReadWriteAvailable() const { return !isOpenedReadOnly(); }
    void setDocTextEditEnabled(bool on);
    void refreshAllRelatedProjectContexts() { syncRelatedProjectContexts(); }
    void validateEncryption() { m_settings.recorded.push_back(QStringLiteral("ValidateEncryption")); }
    bool isCreatePermitted(int32_t, int32_t, int32_t) const { return !isOpenedReadOnly(); }
    QString webServer() const { return m_settings.webServer; }
    void setWebServer(const QString& server) { m_settings.webServer = server; }
    bool defaultTextEditor() const { return m_settings.defaultTextEditor; }
    void setDefaultTextEditor(bool on) { m_settings.defaultTextEditor = on; }
    bool shadowing() const { return m_settings.shadowing; }
    void setShadowing(bool on) { m_settings.shadowing = on; }
    bool halvorSync() const { return m_settings.halvorSync; }
    void setHalvorSync(bool on) { m_settings.halvorSync = on; }
    bool halvorSyncOn() const { return m_settings.halvorSyncOn; }
    void setHalvorSyncOn(bool on) { m_settings.halvorSyncOn = on; }
    QString halvorSyncUser() const { return m_settings.halvorSyncUser; }
    void setHalvorSyncUser(const QString& user) { m_settings.halvorSyncUser = user; }
    // The transaction log: recorded; no maps or transactions are kept (projecttlog.cpp):
    // TLogMap answers a new map of the object GUID given, TLogTransactions an empty list.
    com::Variant setTLogMap(QString&, QString&, QString&);
    com::Ptr<com::Dispatchable> tLogMap(QString& objectGuid) const;
    int32_t halvorMigration();
    com::Variant deleteTransaction(const QString&) { return record("DeleteTransaction"); }
    com::Variant deleteMap(const QString&) { return record("DeleteMap"); }
    com::Ptr<com::Dispatchable> tLogTransactions(int32_t) const;
    QString tLogMapCount(QString&, QString&) const { return QStringLiteral("0"); }
    com::Variant deleteTLogMap(const QString&, const QString&) { return record("DeleteTlogMap"); }
    com::Variant deleteTLogRequirement(const QString&) { return record("DeleteTLogRequirement"); }
    QString allPendingTLogCount(const QString&) const { return QStringLiteral("0"); }
    const std::vector<QString>& callsRecorded() const { return m_settings.recorded; }

    static const com::DispatchTable& dispatchTable();

private:
    template <class P>
    com::Ptr<P> rootPackageAs();
    template <class P>
    com::Ptr<P> packageAs(int32_t key);
    // Records a member's call and answers True.
    com::Variant record(const char* member);

    Setup m_setup;
    bool m_open = true;
    uint64_t m_writeGeneration = 1;
    Rights m_rights;
    std::shared_ptr<const TypeCatalog> m_catalog;
    std::shared_ptr<const UserDirectory> m_directory;
    FaultSwitches m_faults;
    std::vector<com::Ptr<Project>> m_related;
    com::Ptr<DesktopApplication> m_desktop;
    QStringList m_notifications;
    std::shared_ptr<DocumentRequirements> m_documentRequirements;  // the last document asked
    std::shared_ptr<PackageTree> m_packageContents;
    uint64_t m_packageContentsGeneration = 0;
    std::vector<std::weak_ptr<RequirementRecord>> m_fetched;
    struct PendingVersion {
        std::optional<QString> label;
        std::optional<QString> reason;
    };
    PendingVersion m_pendingVersion;
    com::Ptr<com::Dispatchable> m_dovrelTool;
    CustomTypePlugins m_customTypes;
    bool m_logRelationshipRevisions = false;
    TraceEntries m_traceEntries;
    ProjectSettings m_settings;
};

}  // namespace repository
