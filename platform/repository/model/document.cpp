/*
 * Serves one document of a project to late-bound callers. Reads answer from the row held in
 * memory, with some of them preferring a value from the pending set. Changes only fill that
 * pending set until save() checks the rights, passes the set to DocumentWriter with the version
 * number the row was read at, empties it and reads the row again. revert() empties the set without
 * storing it, and both end in refresh(), which replaces the row and forgets the columns read on
 * demand.
 */
#include "repository/model/document.h"

#include "repository/model/bringonlinerecord.h"
#include "repository/model/calderitems.h"
#include "repository/model/doctype.h"
#include "repository/model/modelerrors.h"
#include "repository/model/package.h"
#include "repository/model/project.h"
#include "repository/model/user.h"
#include "repository/model/versionnumber.h"
#include "vb/conversions.h"

#include "com/oledate.h"

namespace repository {

namespace {
constexpr const char* kClass = "Document";
}

// Each Document built from a row passes through here, so a leftover bring-online record is settled
// before a caller can use the object. The version number is handed over as a callback that reads
// m_row when it is called.
Document::Document(com::Ptr<Project> project, DocumentRow row) : m_project(std::move(project)), m_row(std::move(row)) {
    // The test is on the file name and not on the path, because fullPath() still returns the
    // folder when the name is empty.
    if (const QString file = fullPath(); !m_row.fileName.isEmpty())
        bringonline::settle(file, [this] { return m_row.versionNumber; });
}

// Joins the stored parts with forward slashes: directory "C:\Specs", name "Plan" and extension
// "doc" give "C:/Specs/Plan.doc", and an empty directory gives just "Plan.doc". It reads m_row and
// not the pending edits, so a directory set through FileDirectory shows here only after save() has
// stored it and the row is read again.
QString Document::fullPath() const {
    QString folder = m_row.fileDirectory;
    folder.replace(u'\\', u'/');
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    // The extension is expected without its dot. The dot is added here, and left out when there is
    // no extension, so a bare name does not end in one.
    return folder + m_row.fileName + (m_row.fileExtension.isEmpty() ? QString() : u'.' + m_row.fileExtension);
}

com::Ptr<DocType> Document::docType() const {
    return m_project->docType(m_row.docTypeKey, 1);
}

// Builds a new collection on every call. calderItem() goes through here too and so gets the same
// check for an open project.
com::Ptr<CalderItems> Document::calderItems() const {
    m_project->requireOpen(kClass, "CalderItems");
    return com::makeObject<CalderItems>(m_project, m_row.key, m_row.docTypeKey);
}

// A package key that is not above 0 means the document has no package of its own, and the root
// package stands in. elementPackage() passes the key on as it is.
com::Ptr<Package> Document::package() const {
    return m_row.packageKey > 0 ? m_project->getPackage(m_row.packageKey) : m_project->getRootPackage();
}

com::Ptr<ElementPackage> Document::elementPackage() const { return m_project->elementPackage(m_row.packageKey); }

QString Document::versionDateTime() const {
    return localeDateTimeText(m_row.versionDateTime);
}

com::Ptr<User> Document::versionUser() const {
    return m_project->user(m_row.versionUserKey, 1);
}

// A right must be present in both the document type's mask and the package's mask. With masks 7
// and 3 the result is 3, so the bit of value 4 that only the type grants does not count.
bool Document::isPermitted(int32_t access) const {
    const Rights& rights = m_project->rights();
    return right::grants(rights.docType(m_row.docTypeKey) & rights.packageItself(m_row.packageKey), access);
}

// Gate for the members that change or store something. It raises instead of returning a result, so
// callers must run it before they touch m_pending or the database. The member name is passed in so
// that the error names the call that was refused.
void Document::requireChangeable(const char* member) const {
    m_project->requireWritable(kClass, member);
    if (!isPermitted(3))
        raiseModelError(modelerr::WriteRefused, kClass, member, QStringLiteral("You may not change the document %1.").arg(name()));
}

void Document::setVersionReason(const QString& value) {
    requireChangeable("VersionReason");
    m_pending.versionReason = value;
}

// Counts on from the stored number. A version number set on the object but not saved does not
// alter this answer.
QString Document::nextVersionNumber() const {
    return followingVersionNumber(m_row.versionNumber);
}

// The path argument is ignored, and only the status and the reason are held. isOffline() reads the
// row, so it keeps its old answer until save() has stored the new status.
bool Document::setOfflineInfo(const QString&, const QString& reason, bool offline) {
    requireChangeable("SetOfflineInfo");
    m_pending.offlineStatus = offline ? 1 : 0;
    if (!reason.isEmpty())
        m_pending.versionReason = reason;
    return true;
}

bool Document::setFileInfo(const QString& dateText, int32_t size, const QString& attributes, std::optional<int32_t>) {
    requireChangeable("SetFileInfo");
    // Converted before m_pending is touched, so a text that is not a date raises and leaves the
    // file data held earlier as it was.
    const com::Date date = vb::cDate(com::Variant(dateText));
    m_pending.file = DocumentChanges::FileInfo{QDateTime(date.date(), date.time()), size, attributes};
    return true;
}

void Document::refresh() {
    std::vector<DocumentRow> rows = Documents::loadRows(*m_project, m_row.key);
    // When the document is no longer found, the last known row stays, so key() and name() go on
    // answering.
    if (!rows.empty())
        m_row = std::move(rows.front());
    // These columns belong to the same database row and would be out of step with a new m_row. The
    // next call of fileColumns() reads them again.
    m_fileColumns.reset();
}

void Document::revert(std::optional<bool> all) {
    // Worked out before m_pending is replaced, which would lose the mark. With the mark set, no
    // argument or False keeps it and True clears it.
    const bool bringingOnline = m_pending.bringingOnline && !all.value_or(false);
    m_pending = Pending();
    m_pending.bringingOnline = bringingOnline;
    refresh();
}

// The held changes are cleared only after store() has returned. If a step before that raises, they
// stay on the object, and the caller can save again or revert.
void Document::save() {
    requireChangeable("Save");
    // Tested before the writer is involved, so an injected refusal leaves both the database and
    // the held changes untouched.
    if (const auto& refusal = m_project->faults().saveRefusal())
        raiseModelError(refusal->number, kClass, "Save",
                        refusal->description.isEmpty() ? QStringLiteral("The document cannot be saved.") : refusal->description);
    DocumentChanges changes;
    changes.key = m_row.key;
    // The number this object last read, not the one it wants to store. The writer needs it to
    // notice that another session has saved the document since.
    changes.expectedVersion = m_row.versionNumber;
    // Falls back to the reason in the row, so a save without a new reason repeats the previous
    // one.
    changes.versionReason = versionReason();
    // Passed as an optional, so that a status never set stays distinct from one set to 0, which
    // means online.
    changes.offlineStatus = m_pending.offlineStatus;
    changes.file = m_pending.file;
    changes.edits = m_pending.edits;
    DocumentWriter(*m_project).store(changes);
    // Unlike revert() without an argument, this clears the BringingOnline mark as well.
    m_pending = Pending();
    // Fetches the new version number. Without it the next save from this object would send the old
    // number as the expected one.
    refresh();
}

// In the order of the bridged interface's slots; the members no slot names follow.
const com::DispatchTable& Document::dispatchTable() {
    // Built once, on the first call, and shared by all documents. Some names differ from their
    // methods: "Package" answers elementPackage(), "OfflineFullPath" answers a yes or no, and
    // "Name_" is a second way to reach setName().
    static const auto table = modelTable<Document>()
        .method("IsPermitted", &Document::isPermitted)
        .get("Permissions", &Document::permissions)
        .get("Name", &Document::name, com::kDispIdValue)
        .let("Name", &Document::setName)
        .get("Description", &Document::description)
        .let("Description", &Document::setDescription)
        .get("Filename", &Document::filename)
        .get("FileDirectory", &Document::fileDirectory)
        .let("FileDirectory", &Document::setFileDirectory)
        .get("FileExtension", &Document::fileExtension)
        .get("FullPath", &Document::fullPath)
        .get("FileDateTime", &Document::fileDateTime)
        .get("FileFlags", &Document::fileFlags)
        .get("FileVersion", &Document::fileVersion)
        .get("VersionNumber", &Document::versionNumber)
        .let("VersionNumber", &Document::setVersionNumber)
        .get("NextVersionNumber", &Document::nextVersionNumber)
        .get("VersionLabel", &Document::versionLabel)
        .let("VersionLabel", &Document::setVersionLabel)
        .get("VersionDateTime", &Document::versionDateTime)
        .get("VersionUser", &Document::versionUser)
        .get("VersionUserKey", &Document::versionUserKey)
        .get("VersionReason", &Document::versionReason)
        .let("VersionReason", &Document::setVersionReason)
        .get("GUID", &Document::guid)
        .get("Key", &Document::key)
        .get("DocTypeKey", &Document::docTypeKey)
        .get("DocType", &Document::docType)
        .get("State", &Document::state)
        .get("DBState", &Document::dbState)
        .method("Save", &Document::save)
        .method("Revert", &Document::revert)
        .method("IsModified", &Document::isModified)
        .get("IsOffline", &Document::isOffline)
        .get("OfflineFullPath", &Document::isOfflineFullPath)
        .get("Application", &Document::application)
        .get("Project", &Document::project)
        .get("Revisions", &Document::revisions)
        .get("Revision", &Document::revision)
        .get("CalderItems", &Document::calderItems)
        .get("CalderItem", &Document::calderItem)
        .let("Name_", &Document::setName)
        .get("ItemLabel", &Document::itemLabel)
        .let("ItemLabel", &Document::setItemLabel)
        .get("StateCode", &Document::stateCode)
        .get("FullOfflinePath", &Document::fullOfflinePath)
        .get("Requirements", &Document::requirements)
        .get("Requirement", &Document::requirement)
        .method("Refresh", &Document::refresh)
        .get("ElementType", &Document::elementType)
        .get("Package", &Document::elementPackage)
        .get("PackageKey", &Document::packageKey)
        .method("Delete", &Document::remove)
        .method("SetOfflineInfo", &Document::setOfflineInfo)
        .method("SetFileInfo", &Document::setFileInfo)
        .get("BringingOnline", &Document::bringingOnline)
        .let("BringingOnline", &Document::setBringingOnline)
        .method("IsMovePermitted", &Document::isMovePermitted)
        .method("SetFileInfoWithFlags", &Document::setFileInfoWithFlags)
        .get("Flags", &Document::flags)
        .let("Flags", &Document::setFlags)
        .method("SetEditOnline", &Document::setEditOnline)
        .method("GetDunmoreShortcut", &Document::dunmoreShortcut);
    return table;
}

}  // namespace repository
