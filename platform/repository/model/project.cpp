/*
 * Implements the project object through which callers reach types, documents, packages,
 * requirements and users. Members check that the project is open where they need it, then build a
 * result object that holds a reference to the project. The type catalog and user directory are
 * loaded on first use and kept until a refresh, a drop or a reopen; package contents are kept only
 * while the project is held exclusively. Closing leaves the setup in place so that the same object
 * can be opened again. The dispatch table at the end maps late-bound names to these members.
 */
#include "repository/model/project.h"

#include "repository/database/database.h"
#include "repository/model/application.h"
#include "repository/dataservices/dataservices.h"
#include "repository/model/desktopapplication.h"
#include "repository/model/discussions.h"
#include "repository/model/doctype.h"
#include "repository/model/doctypes.h"
#include "repository/model/document.h"
#include "repository/model/documents.h"
#include "repository/model/email.h"
#include "repository/model/group.h"
#include "repository/model/groups.h"
#include "repository/model/keyfilter.h"
#include "repository/model/keylistfetch.h"
#include "repository/model/ldap.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/packagetree.h"
#include "repository/model/properties.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/reqtype.h"
#include "repository/model/reqtypes.h"
#include "repository/model/resource.h"
#include "repository/model/requirement.h"
#include "repository/model/classids.h"
#include "repository/model/projectquery.h"
#include "repository/model/queries.h"
#include "repository/model/query.h"
#include "repository/model/requirementbucket.h"
#include "repository/model/view.h"
#include "repository/model/views.h"
#include "repository/model/requirements.h"
#include "repository/model/requirementstore.h"
#include "repository/model/rowvalues.h"
#include "repository/model/sessionmarker.h"
#include "repository/model/typecatalog.h"
#include "repository/model/user.h"
#include "repository/model/userdirectory.h"
#include "repository/query/queryevaluator.h"
#include "repository/model/users.h"
#include "repository/model/veltracollection.h"
#include "repository/model/discussion.h"
#include "repository/model/relatedprojectcontext.h"

#include "com/activation.h"

#include <QStringList>

#include <algorithm>

namespace repository {

namespace {

// Names the class in errors raised by the members below.
constexpr const char* kClass = "Project";

}  // namespace

// Rights are computed from the setup, so m_setup has to be filled before reloadRights() runs.
Project::Project(Setup setup) : m_setup(std::move(setup)) {
    reloadRights();
}

// Repeats part of closeProject(), because a project can be destroyed without having been closed.
// After a close these steps run a second time.
Project::~Project() {
    releaseCustomTypes();
    if (m_setup.application)
        m_setup.application->unregisterProject(this);
    // The desktop object was created with this project's plain pointer and can be held elsewhere,
    // so it is detached before the project is gone.
    if (m_desktop)
        m_desktop->detach();
}

Database& Project::database() const {
    return *m_setup.database;
}

void Project::reloadRights() {
    // The result is a snapshot of the group, the administrator flag, the security switch and the
    // read-only state. After any of them changes in m_setup it has to be loaded again, as
    // refresh() and openProject() do.
    m_rights = Rights::load(*m_setup.database,
                            Rights::Subject{m_setup.key, m_setup.user.groupKey, m_setup.user.administrator,
                                            m_setup.securityEnabled, m_setup.readOnly});
}

QString Project::serverInstance() const {
    const ConnectionSettings& s = database().settings();
    // SQLite has no host or port to name, so it gets a fixed word. Other engines give host, port
    // and database: "dbhost", 5432 and "reqs" become "dbhost:5432/reqs". dataServices() compares a
    // caller's text with this.
    if (s.engine == Engine::SQLite)
        return QStringLiteral("default");
    return QStringLiteral("%1:%2/%3").arg(s.host).arg(s.port).arg(s.database);
}

// Takes the class and member names from the caller so that the error names the member that was
// called, not this check.
void Project::requireOpen(const char* className, const char* member) const {
    if (!m_open)
        raiseModelError(modelerr::Unspecified, className, member, QStringLiteral("The project %1 is closed.").arg(m_setup.name));
}

void Project::requireWritable(const char* className, const char* member) const {
    // Tested first, so a closed project that was read-only is reported as closed.
    requireOpen(className, member);
    if (m_setup.readOnly)
        raiseModelError(modelerr::WriteRefused, className, member, QStringLiteral("The project %1 is open read-only.").arg(m_setup.name));
}

// Reads the project row again and renews what was derived from it. The argument is accepted for
// the interface and not used.
void Project::refresh(const com::Variant&) {
    requireOpen(kClass, "Refresh");
    const ResultSet rows = database().run(QStringLiteral(
        "SELECT NAME, PREFIX, DESCRIPTION, FLAGS, SECURITYENABLED FROM VLPROJECTS WHERE ID = ?"), {m_setup.key});
    // If the row is gone, the values already in m_setup stay. RowReader hands out columns one
    // after the other, so the reads below must keep the order of the SELECT list.
    if (rows.rowCount() > 0) {
        RowReader r(rows, 0);
        m_setup.name = r.text();
        m_setup.prefix = r.text();
        m_setup.description = r.text();
        m_setup.flags = r.integer();
        m_setup.securityEnabled = r.integer() != 0;
    }
    // Comes after the row is read because SECURITYENABLED is one of the inputs to the rights.
    reloadRights();
    // A catalog that still matches the database is kept, which saves loading it again; the
    // directory is dropped without such a test and loads again on next use.
    if (m_catalog && !m_catalog->isCurrent(database()))
        m_catalog.reset();
    m_directory.reset();
    noteWrite();
}

void Project::dropObjects(com::Variant& kinds) {
    // A value that is not numeric counts as 0 and drops nothing. The bits combine: 66 is 64 + 2,
    // so it drops both the directory and the catalog but does not reach noteWrite().
    const int32_t bits = kinds.value().isNumeric() ? kinds.toLong() : 0;
    // Both bits lead to the same catalog object, so 2, 4 and 6 have the same effect.
    if (bits & (2 | 4))
        m_catalog.reset();
    if (bits & 64)
        m_directory.reset();
    if (bits & 1)
        noteWrite();
}

// Ends the project's work but keeps m_setup apart from the session, since openProject() needs the
// path and logon from it. A second call returns at once.
void Project::closeProject() {
    if (!m_open)
        return;
    // Cleared before the cleanup, so code that looks at the project during the steps below already
    // finds it closed.
    m_open = false;
    releaseCustomTypes();
    if (m_desktop)
        m_desktop->detach();
    // Drops the references that keepRelatedOpen() collected; a related project stays alive if
    // someone else still holds it.
    m_related.clear();
    // Without a session, isOpenedExclusive() is false, which also stops the kept package contents
    // from being used.
    m_setup.session.reset();
    if (m_setup.application)
        m_setup.application->unregisterProject(this);
}

// Reopens in place, so references that callers already hold become usable again. The application
// opens a second project with the stored path and logon, this object takes over its setup, and the
// second one is closed.
com::Ptr<Project> Project::openProject() {
    if (m_open)
        return com::Ptr<Project>(this);
    const com::Ptr<Project> fresh = m_setup.application->openProject(m_setup.vlsPath, 1, m_setup.logon.user,
                                                                      m_setup.logon.password, m_setup.logon.flags, 2);
    // Must come before the close below, because closing resets the session in the other project's
    // setup. Copied afterwards, the setup would arrive without a session.
    m_setup = fresh->m_setup;
    fresh->closeProject();
    // What was loaded before the close may be out of date by now, so the catalog and directory
    // load again on next use.
    m_catalog.reset();
    m_directory.reset();
    noteWrite();
    // Needs the setup taken over above: the user's group, administrator flag or read-only state
    // can differ from the earlier opening.
    reloadRights();
    m_open = true;
    // Undoes the unregistering done by closeProject(), now for this object instead of the
    // temporary one.
    m_setup.application->registerProject(this);
    return com::Ptr<Project>(this);
}

QString Project::vizu() const {
    requireOpen(kClass, "VIZU");
    // Read from the database on each call and not kept in m_setup. A missing project row gives an
    // empty string.
    const ResultSet rows = database().run(QStringLiteral("SELECT VIZU FROM VLPROJECTS WHERE ID = ?"), {m_setup.key});
    return rows.rowCount() > 0 ? RowReader(rows, 0).text() : QString();
}

void Project::syncRelatedProjectContexts() {
    requireOpen(kClass, "SyncRelatedProjectContexts");
}

bool Project::isOpenedExclusive() const {
    // Both the open flag and the session count: a project without a session is never reported as
    // exclusive. packageContents() relies on this answer.
    return m_open && m_setup.session && m_setup.session->exclusive();
}

void Project::setExclusiveAccess(bool exclusive) {
    requireOpen("Project", "SetExclusiveAccess");
    m_packageContents.reset();  // others may have written before the claim or will after the release
    if (!exclusive) {
        // Releasing is harmless to repeat at this level: with no session there is nothing to give
        // up and no error is raised.
        if (m_setup.session)
            m_setup.session->releaseExclusive();
        return;
    }
    // A project without a session has nothing to claim with, so it fails with the same error as a
    // claim that other sessions block.
    if (!m_setup.session || !m_setup.session->claimExclusive())
        raiseModelError(modelerr::ProjectLocked, "Project", "SetExclusiveAccess",
                        QStringLiteral("The project %1 is open in other sessions; it cannot be held exclusively.").arg(m_setup.name));
}

// Loads on first use and shares the result. Callers that keep the returned pointer can go on using
// their catalog even if refresh() or dropObjects() resets m_catalog meanwhile; the next call then
// loads a new one.
std::shared_ptr<const TypeCatalog> Project::catalog() {
    if (!m_catalog)
        m_catalog = TypeCatalog::load(database(), m_setup.key);
    return m_catalog;
}

// Works like catalog(): users() and groups() share one loaded directory until it is reset, so both
// see the same state.
std::shared_ptr<const UserDirectory> Project::directory() {
    if (!m_directory)
        m_directory = UserDirectory::load(database(), m_setup.key);
    return m_directory;
}

// The open check happens inside users(), so on a closed project the error names Users, not User.
// The single-object lookups for groups, requirement types and document types work the same way.
com::Ptr<User> Project::user(const com::Variant& value, int32_t kind) {
    return users()->item(value, kind);
}

com::Ptr<Users> Project::users() {
    requireOpen(kClass, "Users");
    return com::makeObject<Users>(com::Ptr<Project>(this), directory());
}

com::Ptr<Groups> Project::groups() {
    requireOpen(kClass, "Groups");
    return com::makeObject<Groups>(com::Ptr<Project>(this), directory());
}

com::Ptr<Group> Project::group(const com::Variant& value, int32_t kind) {
    return groups()->item(value, kind);
}

com::Ptr<com::Dispatchable> Project::dataServices(const com::Variant& instance) {
    requireOpen(kClass, "DataServices");
    // A missing or empty argument stands for the project's own server instance.
    const QString wanted = instance.isMissing() || instance.isEmpty() ? serverInstance() : instance.toString();
    // Any other instance gives a null pointer instead of an error. Letter case is ignored, so
    // "DBHOST:5432/reqs" matches "dbhost:5432/reqs".
    if (wanted.compare(serverInstance(), Qt::CaseInsensitive) != 0)
        return {};
    return com::makeObject<DataServices>(m_setup.database);
}

com::Ptr<EMail> Project::email() {
    return com::makeObject<EMail>(com::Ptr<Project>(this));
}

com::Ptr<VeltraCollection> Project::newVeltraCollection() {
    return com::makeObject<VeltraCollection>(application());
}

com::Ptr<ReqTypes> Project::reqTypes() {
    requireOpen(kClass, "ReqTypes");
    return com::makeObject<ReqTypes>(com::Ptr<Project>(this));
}

com::Ptr<ReqType> Project::reqType(const com::Variant& value, int32_t kind) {
    return reqTypes()->item(value, kind);
}

com::Ptr<DocTypes> Project::docTypes() {
    requireOpen(kClass, "DocTypes");
    return com::makeObject<DocTypes>(com::Ptr<Project>(this));
}

com::Ptr<DocType> Project::docType(const com::Variant& value, int32_t kind) {
    return docTypes()->item(value, kind);
}

com::Ptr<Documents> Project::documents() {
    requireOpen(kClass, "Documents");
    return com::makeObject<Documents>(com::Ptr<Project>(this));
}

// Looks a document up by key when the kind is 1 or left out, and hands kinds 3 and 7 to the
// documents collection. Other kinds raise an error.
com::Ptr<Document> Project::document(const com::Variant& value, std::optional<int32_t> kind) {
    requireOpen(kClass, "Document");
    const int32_t k = kind.value_or(1);
    if (k == 1) {
        // Passes the key to loadRows, so the first row is the document asked for, and no rows
        // means a null pointer.
        std::vector<DocumentRow> rows = Documents::loadRows(*this, value.toLong());
        return rows.empty() ? com::Ptr<Document>() : com::makeObject<Document>(com::Ptr<Project>(this), std::move(rows.front()));
    }
    // Checked here so that a bad kind is reported under Document, before the collection is made.
    if (k != 3 && k != 7)
        raiseBadLookupKind(kClass, "Document", k);
    return documents()->item(value, k);
}

// The template lets one search serve the different package classes, which are all made from the
// same row type.
template <class P>
com::Ptr<P> Project::rootPackageAs() {
    requireOpen(kClass, "GetRootPackage");
    // A parent key of 0 marks the root, and the first such row is taken. Moving the row out of the
    // list is fine because the loop ends there.
    for (PackageRow& row : Package::loadRows(*this))
        if (row.parentKey == 0)
            return com::makeObject<P>(com::Ptr<Project>(this), std::move(row));
    return {};
}

com::Ptr<Package> Project::getRootPackage(std::optional<com::Variant>) { return rootPackageAs<Package>(); }

com::Ptr<RootPackage> Project::rootPackage(std::optional<com::Variant>) { return rootPackageAs<RootPackage>(); }

// Gives the package tree kept in memory, or null when the caller has to read the database itself.
// Keeping it is valid only under exclusive access, since otherwise another session could change
// packages without this object noticing.
std::shared_ptr<const PackageTree> Project::packageContents(int32_t kindBits) {
    if (!isOpenedExclusive()) {
        // Dropped and not just withheld, so that a later exclusive phase cannot start with
        // contents from an earlier one.
        m_packageContents.reset();
        return nullptr;
    }
    // Writes through this project make the tree stale as well. A changed write generation means
    // that it is built anew instead of being patched.
    if (!m_packageContents || m_packageContentsGeneration != writeGeneration()) {
        m_packageContents = std::make_shared<PackageTree>(*this, elementkind::Package);
        m_packageContentsGeneration = writeGeneration();
    }
    // The tree starts with packages and gains other kinds as callers ask for them, so a caller
    // must name the kinds it is going to read.
    m_packageContents->addKinds(*this, kindBits);
    return m_packageContents;
}

// An empty optional tells the caller that no tree is kept and that it must look elsewhere;
// otherwise the answer comes from the tree.
std::optional<int32_t> Project::keptDocumentPackage(int32_t documentKey) {
    // Asks for no extra kinds. The call is still needed, because it refreshes or drops
    // m_packageContents before the member is used below.
    if (!packageContents(0))
        return std::nullopt;
    return m_packageContents->documentPackage(database(), documentKey);
}

// Finds a package by key in the kept tree when there is one, and otherwise in rows read from the
// database. Either way an unknown key gives a null pointer.
template <class P>
com::Ptr<P> Project::packageAs(int32_t key) {
    if (const std::shared_ptr<const PackageTree> contents = packageContents(elementkind::Package)) {
        const PackageRow* row = contents->package(key);
        // The row is copied, not moved, because the tree is shared and const and has to answer
        // later lookups too.
        return row ? com::makeObject<P>(com::Ptr<Project>(this), *row) : com::Ptr<P>();
    }
    // The key is compared again for each loaded row, so the result does not depend on the row
    // order or on the list holding just one package.
    for (PackageRow& row : Package::loadRows(*this, key))
        if (row.key == key)
            return com::makeObject<P>(com::Ptr<Project>(this), std::move(row));
    return {};
}

com::Ptr<Package> Project::getPackage(int32_t key, std::optional<com::Variant>) {
    requireOpen(kClass, "GetPackage");
    return packageAs<Package>(key);
}

com::Ptr<ElementPackage> Project::elementPackage(int32_t key) {
    requireOpen(kClass, "Package");
    // Zero and negative keys mean the root package, so elementPackage(0) gives the root where
    // getPackage(0) would search for key 0.
    return key > 0 ? packageAs<ElementPackage>(key) : rootPackageAs<ElementPackage>();
}

com::Ptr<RelatedProjectContexts> Project::relatedProjectContexts() {
    requireOpen(kClass, "RelatedProjectContexts");
    return com::makeObject<RelatedProjectContexts>(com::Ptr<Project>(this));
}

// Turns the value into a requirement key according to the kind and then loads that one record.
// Kind 7 goes through a document instead and returns from inside the switch. What is not found
// comes back as a null pointer; an unknown kind raises an error.
com::Ptr<Requirement> Project::getRequirement(const com::Variant& value, int32_t kind, std::optional<int32_t> weightBits,
                                              std::optional<com::Variant>) {
    requireOpen(kClass, "GetRequirement");
    RequirementStore store(*this);
    std::optional<int32_t> key;
    switch (kind) {
    case 1:
        key = value.toLong();
        break;
    case 2:
        key = store.keyOfTag(value.toString());
        break;
    // The text holds a document key after its last semicolon: "a;b;12" looks for "a;b" in document
    // 12, so the first part may contain semicolons itself.
    case 7: {
        const QString text = value.toString();
        const qsizetype semicolon = text.lastIndexOf(u';');
        bool ok = false;
        // Without a semicolon, ok stays false; with one, toInt sets it. "abc" and "abc;x"
        // therefore both end in a null pointer without a document lookup.
        const int32_t docKey = semicolon < 0 ? 0 : text.mid(semicolon + 1).trimmed().toInt(&ok);
        RecordPtr record = ok ? documentRequirement(docKey, text.left(semicolon)) : RecordPtr();
        return record ? com::makeObject<Requirement>(com::Ptr<Project>(this), std::move(record)) : com::Ptr<Requirement>();
    }
    case 9:
        key = store.keyOfGuid(value.toString());
        break;
    default:
        raiseBadLookupKind(kClass, "GetRequirement", kind);
    }
    // Reached without a key when the tag or GUID is unknown. For kind 1 the key is simply the
    // number passed in, and loadOne decides whether it exists.
    if (!key)
        return {};
    // Left-out weight bits count as 2, the same default as in getRequirements().
    RecordPtr record = store.loadOne(*key, weightBits.value_or(2));
    return record ? com::makeObject<Requirement>(com::Ptr<Project>(this), std::move(record)) : com::Ptr<Requirement>();
}

// Parses query text in its stored form. The error source is GetRequirements for every caller,
// including queryKeys().
RequirementCriteria Project::queryCriteria(const QString& text) {
    const QString source = errorSource(kClass, "GetRequirements");
    const ProjectQuery query = ProjectQuery::parse(*this, text, QueryForm::Stored, source);
    // The criteria are evaluated against this project's key, so a query about another project is
    // refused here instead of being run on the wrong requirements.
    if (query.subject.get() != this)
        raiseModelError(modelerr::NotFound, kClass, "GetRequirements",
                        QStringLiteral("The query text names requirements of another project."));
    return query.criteria();
}

std::vector<int32_t> Project::queryKeys(const QString& text) { return evaluateQuery(database(), key(), queryCriteria(text)); }

// Runs a query text and returns the keys found as a table. The query definition and the keys also
// go back through the last two arguments if the caller supplied them.
com::Variant Project::queryFetch(int32_t returnType, int32_t form, QString& text, com::Variant& queryDef, com::Variant& keys) {
    requireOpen(kClass, "QueryFetch");
    if (returnType != 1 && returnType != 4)
        raiseBadLookupKind(kClass, "QueryFetch", returnType);
    // Has to stay ahead of the cast to QueryForm below, which would accept any number.
    if (form < 1 || form > 3)
        raiseBadLookupKind(kClass, "QueryFetch", form);
    const ProjectQuery query = ProjectQuery::parse(*this, text, QueryForm(form), errorSource(kClass, "QueryFetch"));
    const std::vector<int32_t> found = query.keys(returnType == 4);
    // No hits give an empty Variant, not a table without rows, so callers must test for that
    // before indexing.
    const com::Variant result = found.empty() ? com::Variant() : keyTable(found);
    // A left-out argument offers nothing to write to, so the query definition is built only when
    // it is wanted.
    if (!queryDef.isMissing())
        queryDef.assign(com::Variant(makeQueryDef(query)));
    if (!keys.isMissing())
        keys.assign(result);
    return result;
}

// Creates the engine through activation by its program identifier; this project is not passed to
// it, and neither is the argument used.
com::Ptr<com::Dispatchable> Project::queryEngine(const com::Variant&) {
    requireOpen(kClass, "QueryEngine");
    return com::createObject(QStringView(kProgIdQueryEngine));
}

// Chooses the records by kind and returns them as a collection. Kinds 4 and 12 return at once in
// the order their own loaders give, kind 11 follows the caller's keys, and the rest are sorted by
// type prefix and tag number.
com::Ptr<Requirements> Project::getRequirements(const com::Variant& criteria, int32_t kind, std::optional<int32_t> weightBits,
                                                std::optional<int32_t> refresh, std::optional<int32_t>, std::optional<int32_t>) {
    requireOpen(kClass, "GetRequirements");
    const int32_t w = weightBits.value_or(2);
    RequirementStore store(*this);
    std::vector<RecordPtr> records;
    bool keyOrder = false;
    std::vector<int32_t> keys;
    switch (kind) {
    case 1:
        records = store.load(KeyFilter::projectRequirements(key(), QStringLiteral("R.REQUIREMENTTYPEID = ?"), {criteria.toLong()}), w);
        break;
    case 2:
        // Compares prefixes without regard to letter case, so "pr" finds the types stored as "PR".
        records = store.load(KeyFilter::projectRequirements(key(), QStringLiteral(
            "R.REQUIREMENTTYPEID IN (SELECT T.ID FROM VLREQUIREMENTTYPES T WHERE UPPER(T.REQUIREMENTPREFIX) = UPPER(?))"),
            {criteria.toString()}), w);
        break;
    case 3:
        records = store.load(KeyFilter::projectRequirements(key()), w);
        break;
    case 4:
        // Returns directly, so the sort below does not disturb the order that loadQuery gives.
        return com::makeObject<Requirements>(com::Ptr<Project>(this), store.loadQuery(queryCriteria(criteria.toString()), w));
    case 10:
        records = store.load(KeyFilter::projectRequirements(key(), QStringLiteral("R.BOOKMARKDOCUMENTID = ?"), {criteria.toLong()}), w);
        break;
    case 11:
        // Kept outside the switch because the keys are needed twice: to select the records here
        // and to put them back in order after loading.
        keys = requirementKeysOf(criteria);
        records = store.load(KeyFilter::ofKeys(keys, database().engine()), w);
        keyOrder = true;
        break;
    case 12:
        return com::makeObject<Requirements>(com::Ptr<Project>(this), fetchKeyList(*this, criteria, w, refresh.value_or(0)));
    default:
        raiseBadLookupKind(kClass, "GetRequirements", kind);
    }
    if (keyOrder) {
        records = inKeyOrder(std::move(records), keys);
    } else {
        // The local pointer keeps the catalog alive for the whole sort, whatever happens to the
        // project's own one.
        const auto types = catalog();
        // Tag numbers are compared as numbers, so PR2 comes before PR10, which text order would
        // reverse. The sort is stable, so records with equal prefix and number keep their loaded
        // order.
        std::stable_sort(records.begin(), records.end(), [&](const RecordPtr& a, const RecordPtr& b) {
            const ReqTypeDef* ta = types->reqType(a->row.typeKey);
            const ReqTypeDef* tb = types->reqType(b->row.typeKey);
            // A type missing from the catalog counts as an empty prefix, which puts its records
            // first instead of dropping them.
            const QString pa = ta ? ta->prefix : QString();
            const QString pb = tb ? tb->prefix : QString();
            if (pa != pb)
                return pa < pb;
            return a->row.longTagNumber < b->row.longTagNumber;
        });
    }
    return com::makeObject<Requirements>(com::Ptr<Project>(this), std::move(records));
}

com::Ptr<Requirement> Project::createRequirement(const QString& name, const QString& text, const com::Variant& type,
                                                 int32_t typeKind, std::optional<QString> versionLabel,
                                                 std::optional<QString> versionReason,
                                                 std::optional<com::Variant> packageKey, std::optional<int32_t> flags) {
    requireOpen(kClass, "CreateRequirement");
    // The type lookup is limited to kinds 1, 2 and 4, checked here so that the error names
    // CreateRequirement and not the type collection.
    if (typeKind != 1 && typeKind != 2 && typeKind != 4)
        raiseBadLookupKind(kClass, "CreateRequirement", typeKind);
    const com::Ptr<ReqType> reqTypeObject = reqType(type, typeKind);
    // An unknown type yields a null pointer and not an error, so the caller has to test the
    // result.
    if (!reqTypeObject)
        return {};
    Requirement::NewValues values;
    values.typeKey = reqTypeObject->key();
    values.name = name;
    values.text = text;
    values.versionLabel = versionLabel.value_or(QString());
    values.versionReason = versionReason.value_or(QString());
    // A left-out or non-numeric package key becomes 0, and left-out flags become 0 in the same
    // way.
    values.packageKey = packageKey && packageKey->isNumeric() ? packageKey->toLong() : 0;
    values.flags = flags.value_or(0);
    return com::makeObject<Requirement>(com::Ptr<Project>(this), values);
}

// Kind 13 passes the value on as text, while kind 1 ignores it.
com::Ptr<Discussions> Project::getDiscussions(const com::Variant& value, int32_t kind) {
    requireOpen(kClass, "GetDiscussions");
    if (kind == 1)
        return Discussions::fetch(com::Ptr<Project>(this), QString());
    if (kind == 13)
        return Discussions::fetch(com::Ptr<Project>(this), value.toString());
    // Does not return, which is why no value follows it.
    raiseBadLookupKind(kClass, "GetDiscussions", kind);
}

void Project::sweep(const com::Variant&, int32_t kind) {
    // (0, 1) drops cached requirements, (key, 2) an unsaved new one: the model caches neither.
    if (kind != 1 && kind != 2)
        raiseBadLookupKind(kClass, "Sweep", kind);
}

// Holds a counted reference so that the related project lives at least until this one closes.
// Repeated projects are not filtered out; closeProject() releases the whole list at once.
void Project::keepRelatedOpen(com::Ptr<Project> related) {
    m_related.push_back(std::move(related));
}

// Creates the object on first use and then hands out the same one. If it is set to be absent it is
// still created and returned, but not registered as running.
com::Ptr<DesktopApplication> Project::desktopApplication() {
    if (!m_desktop) {
        m_desktop = com::makeObject<DesktopApplication>(this);
        if (!m_faults.desktopApplicationAbsent())
            m_desktop->registerRunning();
    }
    return m_desktop;
}

void Project::setDesktopApplicationAbsent(bool absent) {
    // Set before the object is fetched, because a first fetch reads the flag to decide whether to
    // register. In the other order, a first call with true would register the object and then
    // revoke it.
    m_faults.setDesktopApplicationAbsent(absent);
    const com::Ptr<DesktopApplication> desktop = desktopApplication();
    if (absent)
        desktop->revokeRunning();
    else
        desktop->registerRunning();
}

// In the order of the bridged interface's slots; RUVFilePath, TQDS, CreateDocument and the
// SetExclusiveAccess method are late-bound only.
const com::DispatchTable& Project::dispatchTable() {
    using C = Project;
    // Built once and shared by all projects. Each name is tied to a member here, and the two can
    // differ: "GetRootPackage" calls rootPackage(), while "RUVFilePath" and "TQDS" reuse the
    // getters of "VLSFilepath" and "VIZU".
    static const auto table = modelTable<C>()
        .get("Application", &C::application)
        .method("CloseProject", +[](C& self) {
            // Tested only on this late-bound route, so closeProject() called from C++, as in
            // openProject(), is not refused. An empty description is replaced by a general
            // sentence, and the number is passed on as set.
            if (const auto& refusal = self.faults().closeRefusal())
                raiseModelError(refusal->number, kClass, "CloseProject",
                                refusal->description.isEmpty() ? QStringLiteral("The project cannot be closed.") : refusal->description);
            self.closeProject();
        })
        .method("OpenProject", &C::openProject)
        .get("PermissionsForReqType", &C::permissionsForReqType)
        .method("QueryValidate", &C::queryValidate)
        .method("RefreshSecurity", &C::refreshSecurity)
        .get("Users", &C::users)
        .get("AutoSuspect", &C::autoSuspect)
        .let("AutoSuspect", &C::setAutoSuspect)
        .get("LogRelationshipRevisions", &C::logRelationshipRevisions)
        .let("LogRelationshipRevisions", &C::setLogRelationshipRevisions)
        .get("User", &C::user)
        .get("ReqTypes", &C::reqTypes)
        .get("QueryEngine", &C::queryEngine)
        .get("DataServices", &C::dataServices)
        .get("ReqType", &C::reqType)
        .get("Groups", &C::groups)
        .get("Group", &C::group)
        .get("DocTypes", &C::docTypes)
        .get("DocType", &C::docType)
        .get("Revisions", &C::revisions)
        .get("Revision", &C::revision)
        .get("EMail", &C::email)
        .get("Documents", &C::documents)
        .get("Document", &C::document)
        .get("DBProperties", &C::dbProperties)
        .get("Views", &C::views)
        .get("View", &C::view)
        .method("DropObjects", &C::dropObjects)
        .get("Queries", &C::queries)
        .get("Query", &C::query)
        .get("RelatedProjectContexts", &C::relatedProjectContexts)
        .get("RelatedProjectContext", &C::relatedProjectContext)
        .get("Project", &C::project)
        .get("Permissions", &C::permissions)
        .method("IsPermitted", &C::isPermitted)
        .get("PermissionsForAttrType", &C::permissionsForAttrType)
        .get("PermissionsForAttr", &C::permissionsForAttr)
        .get("PermissionsForReqText", &C::permissionsForReqText)
        .get("PermissionsForReqName", &C::permissionsForReqName)
        .get("PermissionsForReqTraceability", &C::permissionsForReqTraceability)
        .get("PermissionsForDocType", &C::permissionsForDocType)
        .get("PermissionsForListItemType", &C::permissionsForListItemType)
        .method("Archive", &C::archive)
        .get("SecurityEnabled", &C::securityEnabled)
        .let("SecurityEnabled", &C::setSecurityEnabled)
        .get("Name", &C::name, com::kDispIdValue)
        .let("Name", &C::setName)
        .get("Prefix", &C::prefix)
        .let("Prefix", &C::setPrefix)
        .get("Description", &C::description)
        .let("Description", &C::setDescription)
        .get("DocSaveFormat", &C::docSaveFormat)
        .get("VersionNumber", &C::versionNumber)
        .let("VersionNumber", &C::setVersionNumber)
        .get("VersionLabel", &C::versionLabel)
        .let("VersionLabel", &C::setVersionLabel)
        .method("IsOpenedReadOnly", &C::isOpenedReadOnly)
        .method("IsOpenedExclusive", &C::isOpenedExclusive)
        .method("IsProjectOpen", &C::isProjectOpen)
        .method("IsLocked", &C::isLocked)
        .get("LockCount", &C::lockCount)
        .get("VersionUser", &C::versionUser)
        .get("VersionUserKey", &C::versionUserKey)
        .get("VersionDateTime", &C::versionDateTime)
        .get("VersionReason", &C::versionReason)
        .let("VersionReason", &C::setVersionReason)
        .get("UserKey", &C::userKey)
        .method("IsCurrentUserAdmin", &C::isCurrentUserAdmin)
        .get("UserGroupKey", &C::userGroupKey)
        .method("UserNewDiscussions", &C::userNewDiscussions)
        .get("SequenceKey", &C::sequenceKey)
        .get("GUID", +[](C& self) -> QString {
            // This refusal is set on the application, unlike the close refusal above, which
            // belongs to the project. It too affects only callers of the table; guid() itself
            // still answers C++ code.
            if (const auto& refusal = self.application()->faults().guidReadRefusal())
                raiseModelError(refusal->number, kClass, "GUID",
                                refusal->description.isEmpty() ? QStringLiteral("The project's GUID cannot be read.") : refusal->description);
            return self.guid();
        })
        .get("Key", &C::key)
        .get("Flags", &C::flags)
        .let("Flags", &C::setFlags)
        .get("DocTextEditEnabled", &C::docTextEditEnabled)
        .get("VersionDBSchema", &C::versionDbSchema)
        .get("VIZU", &C::vizu)
        .let("VIZU", &C::setVizu)
        .method("IsInDB", &C::isInDb)
        .method("QueryFetch", &C::queryFetch)
        .method("DeleteRequirement", &C::deleteRequirement)
        .method("DeleteRequirementHierarchy", &C::deleteRequirementHierarchy)
        .method("CreateRequirement", &C::createRequirement)
        .method("GetRequirements", &C::getRequirements)
        .method("GetRequirementsCount", &C::getRequirementsCount)
        .method("GetRequirement", &C::getRequirement)
        .method("GetDiscussionItem", &C::getDiscussionItem)
        .method("GetDiscussions", &C::getDiscussions)
        .method("Revert", &C::revert)
        .method("Refresh", &C::refresh)
        .method("Save", &C::save)
        .method("Sweep", &C::sweep)
        .method("IsModified", &C::isModified)
        .get("State", &C::state)
        .get("DBState", &C::dbState)
        .get("VLSFilepath", &C::vlsFilePath)
        .get("RequirementsBucket", &C::requirementsBucket)
        .get("RequirementInBucket", &C::requirementInBucket)
        .get("OverflowFieldValueSize", &C::overflowFieldValueSize)
        .get("OverflowRequirementTextSize", &C::overflowRequirementTextSize)
        .get("OverflowVersionReasonSize", &C::overflowVersionReasonSize)
        .get("NewVeltraCollection", &C::newVeltraCollection)
        .get("NextVersionNumber", &C::nextVersionNumber)
        .method("Command", &C::command)
        .method("ChangeLoggedInUser", &C::changeLoggedInUser)
        .method("IsVersioned", &C::isVersioned)
        .method("GetRootPackage", &C::rootPackage)
        .method("GetPackage", &C::getPackage)
        .let("DocSaveFormat", &C::setDocSaveFormat)
        .get("AuthorID", &C::authorId)
        .let("SetExclusiveAccess", &C::setExclusiveAccessByReference)
        .method("GetCurrentUsers", &C::getCurrentUsers)
        .get("XMLVersion", &C::xmlVersion)
        .method("ValidPackage_", &C::validPackage)
        .method("SyncRelatedProjectContexts", &C::syncRelatedProjectContexts)
        .get("DBTimestamp", &C::dbTimestamp)
        .method("CreateDocBasedRequirement", &C::createDocBasedRequirement)
        .get("LDAP", &C::ldap)
        .get("UserLoginID", &C::userLoginId)
        .get("DovrelTool", &C::dovrelTool)
        .set("DovrelTool", &C::setDovrelTool)
        .get("HasCurrentUserProjectSecurityPermission", &C::hasCurrentUserProjectSecurityPermission)
        .get("DVWebURL", &C::dvWebUrl)
        .method("GetMetadataProperty", &C::getMetadataProperty)
        .method("GetMetadataProperties", &C::getMetadataProperties)
        .method("SetMetadataProperty", &C::setMetadataProperty)
        .method("DeleteMetadataProperty", &C::deleteMetadataProperty)
        .method("CreateMockRequirement", &C::createMockRequirement)
        .method("IsReadWriteAvailable", &C::isReadWriteAvailable)
        .let("DocTextEditEnabled", &C::setDocTextEditEnabled)
        .method("RefreshAllRelatedProjectContexts", &C::refreshAllRelatedProjectContexts)
        .method("ValidateEncryption", &C::validateEncryption)
        .get("EncryptionMethod", &C::encryptionMethod)
        .let("EncryptionMethod", &C::setEncryptionMethod)
        .method("UpdateAES128Encryption", &C::updateAes128Encryption)
        .method("IsCreatePermitted", &C::isCreatePermitted)
        .method("GetResource", &C::getResource)
        .get("ResourcesList", &C::resourcesList)
        .get("WebServer", &C::webServer)
        .let("WebServer", &C::setWebServer)
        .get("DefaultTextEditor", &C::defaultTextEditor)
        .let("DefaultTextEditor", &C::setDefaultTextEditor)
        .get("DBShadowingOn", &C::shadowing)
        .let("DBShadowingOn_", &C::setShadowing)
        .get("HalvorSync", &C::halvorSync)
        .let("HalvorSync_", &C::setHalvorSync)
        .get("HalvorSyncOn", &C::halvorSyncOn)
        .let("HalvorSyncOn_", &C::setHalvorSyncOn)
        .get("HalvorSyncUser", &C::halvorSyncUser)
        .let("HalvorSyncUser_", &C::setHalvorSyncUser)
        .method("SetTLogMap", &C::setTLogMap)
        .get("TLogMap", &C::tLogMap)
        .method("HalvorMigration", &C::halvorMigration)
        .method("DeleteTransaction", &C::deleteTransaction)
        .method("DeleteMap", &C::deleteMap)
        .get("TLogTransactions", &C::tLogTransactions)
        .method("GetRequirementFlags", &C::getRequirementFlags)
        .get("IsTrackChangesAllowed", &C::isTrackChangesAllowed)
        .get("TLogMapCount", &C::tLogMapCount)
        .method("DeleteTlogMap", &C::deleteTLogMap)
        .method("DeleteTLogRequirement", &C::deleteTLogRequirement)
        .get("AllPendingTLogCount", &C::allPendingTLogCount)
        .get("RUVFilePath", &C::vlsFilePath)
        .get("TQDS", &C::vizu)
        .method("CreateDocument", &C::createDocument)
        .method("SetExclusiveAccess", &C::setExclusiveAccess)
        .method("BeginWork_", &C::beginWork)
        .method("CommitWork_", &C::commitWork);
    return table;
}

}  // namespace repository
