/*
 * Carries out smaller edits and queries on an open project, mostly by handing them to the lookups
 * and objects that do the work. The edits differ in how far they reach: some write a column of the
 * project row at once, others change only m_setup or m_settings in memory. Work spanning several
 * calls is bracketed by beginWork() and then commitWork() or abandonWork(), which refuse to run
 * without an open transaction. A few members do no more than note their own name through record().
 */
#include "repository/model/project.h"

#include "repository/database/database.h"

#include "repository/model/discussion.h"
#include "repository/model/discussions.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/properties.h"
#include "repository/model/relatedprojectcontexts.h"
#include "repository/model/requirement.h"
#include "repository/model/requirements.h"
#include "repository/model/rights.h"
#include "repository/model/versionnumber.h"

namespace repository {

namespace {

constexpr const char* kClass = "Project";

// A column of the project row, written at once by a user with the right to change the project.
void writeProjectColumn(Project& project, const char* member, const QString& column, const QVariant& value) {
    // The session must be writable before the user's right is looked at; both checks come before
    // the statement, so a refused call writes nothing.
    project.requireWritable(kClass, member);
    if (!right::grants(project.rights().project(), right::Write))
        raiseModelError(modelerr::WriteRefused, kClass, member,
                        QStringLiteral("You may not change the project %1.").arg(project.name()));
    // A placeholder cannot stand for a column name, so the name goes into the statement text. It
    // must therefore be a fixed name from the code, as in the callers below; the value and the key
    // are bound.
    project.database().run(QStringLiteral("UPDATE VLPROJECTS SET %1 = ? WHERE ID = ?").arg(column), {value, project.key()});
}

}  // namespace

// Runs the query text and returns how many keys it yields; the other arguments are not read.
int32_t Project::queryValidate(int32_t, int32_t, const QString& text, com::Variant&) {
    return int32_t(queryKeys(text).size());
}

com::Ptr<RelatedProjectContext> Project::relatedProjectContext(const com::Variant& value, int32_t kind) {
    return relatedProjectContexts()->item(value, kind);
}

void Project::setSecurityEnabled(bool on) {
    if (!isCurrentUserAdmin())
        raiseModelError(modelerr::WriteRefused, kClass, "SecurityEnabled",
                        QStringLiteral("Only an administrator may change the project's security."));
    // Changes the session's copy only; no row is written here.
    m_setup.securityEnabled = on;
}

int32_t Project::lockCount() const {
    // The 5 goes with passing the project itself as an object. The cast is needed because the
    // pointer in the variant is not const, while this member is.
    return application()->projectLockCount(com::Variant(com::Ptr<Project>(const_cast<Project*>(this))), 5);
}

void Project::setVizu(const QString& link) { writeProjectColumn(*this, "VIZU", QStringLiteral("VIZU"), link); }

void Project::setDocSaveFormat(int32_t format) {
    writeProjectColumn(*this, "DocSaveFormat", QStringLiteral("DOCUMENTWORDFORMAT"), format);
}

void Project::deleteRequirement(const com::Variant& value, int32_t kind) {
    // A requirement that is not found as a null pointer is passed over without an error, so
    // deleting it again does no harm here.
    if (const com::Ptr<Requirement> requirement = getRequirement(value, kind))
        requirement->remove();
}

void Project::deleteRequirementHierarchy(const com::Variant& value, int32_t kind, int32_t childOption,
                                         const com::Variant&, int32_t) {
    if (const com::Ptr<Requirement> requirement = getRequirement(value, kind))
        requirement->removeHierarchy(childOption);
}

int32_t Project::getRequirementsCount(const com::Variant& criteria, int32_t kind) {
    // Builds the whole collection just to count it, so a caller that also needs the items should
    // fetch them once and count those.
    return getRequirements(criteria, kind)->count();
}

com::Ptr<Discussion> Project::getDiscussionItem(int32_t key) { return getDiscussions(1, 1)->item(key, 1); }

com::Ptr<Requirement> Project::requirementInBucket(const com::Variant& value, int32_t kind) {
    return getRequirement(value, kind);
}

QString Project::nextVersionNumber() const {
    // An empty number means that no version exists yet, so the count starts with the first one.
    return m_settings.versionNumber.isEmpty() ? firstVersionNumber() : followingVersionNumber(m_settings.versionNumber);
}

com::Variant Project::command(const com::Variant&, const com::Variant&, const com::Variant&) { return record("Command"); }

void Project::beginWork() {
    requireWritable(kClass, "BeginWork_");
    database().beginTransaction();
}

void Project::commitWork() {
    // The depth check turns a commit without a matching beginWork() into a model error before the
    // database is asked to commit.
    if (database().transactionDepth() == 0)
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "CommitWork_", QStringLiteral("No work was begun."));
    database().commitTransaction();
}

void Project::abandonWork() {
    if (database().transactionDepth() == 0)
        raiseModelError(com::kErrInvalidProcedureCall, kClass, "AbandonWork_", QStringLiteral("No work was begun."));
    database().rollbackTransaction();
}

// Both a null result and a com::Error mean that the package is not valid. Other exceptions still
// reach the caller.
bool Project::validPackage(int32_t key) {
    try {
        return bool(getPackage(key));
    } catch (const com::Error&) {
        return false;
    }
}

QString Project::getMetadataProperty(QString& name, QString& value) const {
    const auto found = m_settings.metadata.find(name);
    // The result is given twice, in the argument and as the return value. An unknown name
    // overwrites the argument with a null string, so no earlier text is left in it.
    value = found == m_settings.metadata.end() ? QString() : found->second;
    return value;
}

com::Ptr<Properties> Project::getMetadataProperties(QString& filter) const {
    std::vector<Properties::Entry> entries;
    for (const auto& [name, value] : m_settings.metadata)
        if (filter.isEmpty() || name.startsWith(filter, Qt::CaseInsensitive))
            entries.emplace_back(name, value);
    return com::makeObject<Properties>(std::move(entries));
}

com::Variant Project::setMetadataProperty(QString& name, QString& value, QString&) {
    if (name.isEmpty())
        raiseModelError(modelerr::ValueOutOfRange, kClass, "SetMetadataProperty", QStringLiteral("A property has a name."));
    // An existing property of that name is overwritten. The value is kept in m_settings; no row is
    // written here.
    m_settings.metadata[name] = value;
    return true;
}

// Returns true only if the name was there to be erased.
com::Variant Project::deleteMetadataProperty(QString& name, QString&) { return m_settings.metadata.erase(name) > 0; }

com::Ptr<Requirement> Project::createMockRequirement(const QString& name, const QString& text, const com::Variant& type,
                                                     int32_t typeKind, const QString& versionLabel,
                                                     const QString& versionReason, const com::Variant& packageKey,
                                                     int32_t flags) {
    // Passes everything to createRequirement(), so despite the name the result is made in the same
    // way as an ordinary requirement.
    return createRequirement(name, text, type, typeKind, versionLabel, versionReason, packageKey, flags);
}

void Project::setDocTextEditEnabled(bool on) {
    // Sets or clears this one bit in the session's flags and keeps the rest; the FLAGS column is
    // not touched.
    m_setup.flags = on ? m_setup.flags | kFlagDocTextEdit : m_setup.flags & ~kFlagDocTextEdit;
}

com::Variant Project::setTLogMap(QString&, QString&, QString&) { return record("SetTLogMap"); }

int32_t Project::halvorMigration() {
    record("HalvorMigration");
    return 0;
}

// Adds the member's name to the recorded list, in call order and with repeats, and returns true so
// that callers can pass the result straight on.
com::Variant Project::record(const char* member) {
    m_settings.recorded.push_back(QString::fromUtf8(member));
    return true;
}

}  // namespace repository
