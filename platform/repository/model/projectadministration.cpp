// Project members for the session's user, the structure and the project's own versions.
#include "repository/model/project.h"

#include "repository/database/database.h"
#include "repository/model/historyrow.h"
#include "repository/model/ldap.h"
#include "repository/model/modelerrors.h"
#include "repository/model/properties.h"
#include "repository/model/rowvalues.h"
#include "repository/model/versionnumber.h"
#include "repository/project/projectfile.h"

namespace repository {

namespace {

constexpr const char* kClass = "Project";

}  // namespace

// Reports just the session's own user, taken from m_setup without a query: the login name becomes
// the entry's name and the key, as decimal text, its value.
com::Ptr<Properties> Project::getCurrentUsers() {
    requireOpen(kClass, "GetCurrentUsers");
    return com::makeObject<Properties>(std::vector<Properties::Entry>{{m_setup.user.loginName, QString::number(m_setup.user.key)}});
}

// Despite its name this switches nobody. It compares the given user and instance with those of the
// session, reloads the rights when both match, and otherwise returns false with the session left
// as it was.
bool Project::changeLoggedInUser(const com::Variant& user, int32_t kind, const com::Variant& instance) {
    requireOpen(kClass, "ChangeLoggedInUser");
    bool same = false;
    // Kind 1 compares the key and kind 2 the login name, trimmed and without regard to case, so "
    // ANN " matches "ann". Another kind raises an error instead of returning false.
    if (kind == 1)
        same = user.toLong() == m_setup.user.key;
    else if (kind == 2)
        same = user.toString().trimmed().compare(m_setup.user.loginName, Qt::CaseInsensitive) == 0;
    else
        raiseBadLookupKind(kClass, "ChangeLoggedInUser", kind);
    const com::Variant& given = instance.value();
    // A missing, empty or blank instance counts as the session's own, so a caller may leave it
    // out.
    const bool sameInstance = given.isMissing() || given.isEmpty() || given.toString().trimmed().isEmpty() ||
                              given.toString().trimmed().compare(serverInstance(), Qt::CaseInsensitive) == 0;
    if (!same || !sameInstance)
        return false;
    reloadRights();
    return true;
}

// The link file's path is read from the project file on each call. If that read throws, linkFile
// stays a null string and the caller still gets an LDAP object.
com::Ptr<LDAP> Project::ldap() {
    requireOpen(kClass, "LDAP");
    QString linkFile;
    try {
        linkFile = readProjectFile(m_setup.vlsPath).linkFilePath;
    } catch (const std::exception&) {
        // a project file that can no longer be read holds no directory setting
    }
    return com::makeObject<LDAP>(com::Ptr<Project>(this), linkFile);
}

int32_t Project::encryptionMethod() const {
    requireOpen(kClass, "EncryptionMethod");
    const int32_t flags = toInt32(database().scalar(QStringLiteral("SELECT FLAGS FROM VLPROJECTS WHERE ID = ?"), {m_setup.key}));
    // The & binds tighter than the ?:, so this tests the one bit: set gives 2, clear gives 1.
    return flags & kFlagAes128 ? 2 : 1;
}

void Project::setEncryptionMethod(int32_t method) {
    requireWritable(kClass, "EncryptionMethod");
    // The method is checked before the user, so a bad value gives the lookup error even for
    // someone who is no administrator.
    if (method != 1 && method != 2)
        raiseBadLookupKind(kClass, "EncryptionMethod", method);
    if (!m_setup.user.administrator)
        raiseModelError(modelerr::WriteRefused, kClass, "EncryptionMethod",
                        QStringLiteral("Only an administrator may change how the project %1 enciphers.").arg(m_setup.name));
    Database& db = database();
    // The column holds other flags too, so it is read and written back inside one transaction
    // instead of being overwritten with a fixed value.
    Transaction transaction(db);
    const int32_t flags = toInt32(db.scalar(QStringLiteral("SELECT FLAGS FROM VLPROJECTS WHERE ID = ?"), {m_setup.key}));
    // Method 2 sets the bit and method 1 clears it; the other bits go back as they were read.
    db.run(QStringLiteral("UPDATE VLPROJECTS SET FLAGS = ? WHERE ID = ?"),
           {method == 2 ? flags | kFlagAes128 : flags & ~kFlagAes128, m_setup.key});
    transaction.commit();
    noteWrite();
}

// A blank label returns false before anything is written. Otherwise the work, and the checks for a
// writable session and an administrator, are those of setEncryptionMethod().
bool Project::updateAes128Encryption(QString&, QString& newLabel) {
    if (newLabel.trimmed().isEmpty())
        return false;
    setEncryptionMethod(2);
    return true;
}

QString Project::versionLabel() const {
    requireOpen(kClass, "VersionLabel");
    // A label waiting for save() wins over the stored one, so a caller reads back what it has just
    // set. An empty label that was set counts as waiting too, because the optional is tested and
    // not the text.
    if (m_pendingVersion.label)
        return *m_pendingVersion.label;
    return database().scalar(QStringLiteral("SELECT VERSIONLABEL FROM VLPROJECTS WHERE ID = ?"), {m_setup.key}).toString();
}

QString Project::versionReason() const {
    requireOpen(kClass, "VersionReason");
    if (m_pendingVersion.reason)
        return *m_pendingVersion.reason;
    return database().scalar(QStringLiteral("SELECT VERSIONREASON FROM VLPROJECTS WHERE ID = ?"), {m_setup.key}).toString();
}

// Turns the waiting label and reason into one new revision: the project row and its history row
// are written in a single transaction, so neither is stored without the other.
void Project::save() {
    requireOpen(kClass, "Save");
    if (!m_pendingVersion.label && !m_pendingVersion.reason)
        return;  // types and attributes are stored when added
    requireWritable(kClass, "Save");
    if (!right::grants(rights().project(), right::Write))
        raiseModelError(modelerr::WriteRefused, kClass, "Save",
                        QStringLiteral("You may not change the project %1.").arg(m_setup.name));
    Database& db = database();
    Transaction transaction(db);
    const QString stored = db.scalar(QStringLiteral("SELECT VERSIONNUMBER FROM VLPROJECTS WHERE ID = ?"), {m_setup.key}).toString();
    // A blank stored number starts the count with firstVersionNumber(). A part that was not given
    // is written as empty text: with only a label waiting, the new revision has an empty reason
    // and does not repeat the previous one.
    const HistoryRow history{HistoryRow::Owner::Project, m_setup.key,
                             stored.trimmed().isEmpty() ? firstVersionNumber() : followingVersionNumber(stored),
                             m_pendingVersion.label.value_or(QStringLiteral("")), m_setup.user.key, wallClockNow(),
                             m_pendingVersion.reason.value_or(QStringLiteral("")), 0};
    const int32_t limit = m_setup.limits.versionReason;
    // The row and the history are filled from the same HistoryRow and limit, so number, user and
    // time agree in both. The row takes the reason as rowReason() fits it to the limit.
    db.run(QStringLiteral("UPDATE VLPROJECTS SET VERSIONNUMBER = ?, VERSIONLABEL = ?, VERSIONUSERID = ?, VERSIONDATETIME = ?, "
                          "VERSIONREASON = ? WHERE ID = ?"),
           {history.versionNumber, history.versionLabel, history.userKey, history.dateTime, history.rowReason(limit), m_setup.key});
    history.write(db, limit);
    transaction.commit();
    // Cleared only after the commit, so an error thrown earlier leaves the label and reason
    // waiting for another save().
    m_pendingVersion = PendingVersion();
    noteWrite();
}

void Project::noteGroupsChanged() {
    m_directory.reset();
    noteWrite();
}

void Project::noteStructureChange() {
    // The catalog is dropped and the write noted before the action is raised, so a handler that
    // calls back into the project does not meet the old catalog.
    m_catalog.reset();
    noteWrite();
    if (m_setup.application)
        m_setup.application->raiseAction(Application::kActionStructureChanged, com::Variant(com::Ptr<com::Dispatchable>(this)), m_setup.key);
}

}  // namespace repository
